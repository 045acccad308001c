#!/usr/bin/env python3
"""An X server that goes away at a chosen byte of what it says.

The proxy takes the first free display number from FIRST to LAST, listening
on its abstract socket alone (the one X clients try first), says
"listening :N", and passes every connection on to the server of display
SERVER. The first connection, the program's check of the display, passes
whole. Once CUT bytes from the server have passed on the second, Qt's own,
the proxy kills the server (SERVER_PID) and ends, hanging up: to the
program, the server died just there, and nothing answers as :N any more.

With CUT -1 nothing is cut, and COUNT_FILE holds, as it grows, how many
bytes the server sent on the second connection.

    x_cut_proxy.py SERVER SERVER_PID CUT COUNT_FILE FIRST-LAST
"""

import os
import signal
import socket
import sys
import threading


def pump(source, sink, limit, carried, server_pid):
    """Copies source to sink until either ends, or until `limit` bytes have
    passed (-1: no limit), and then hangs up both; at the limit, kills the
    server first and ends the proxy, which nobody can reach any more."""
    try:
        while limit != 0:
            chunk = source.recv(65536)
            if not chunk:
                break
            if limit > 0:
                chunk = chunk[:limit]
                limit -= len(chunk)
            sink.sendall(chunk)
            if carried:
                carried(len(chunk))
    except OSError:
        pass
    if limit == 0:
        os.kill(server_pid, signal.SIGKILL)
    for end in (source, sink):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
    if limit == 0:
        os._exit(0)


class Counter:
    def __init__(self, path):
        self.path = path
        self.total = 0
        self.lock = threading.Lock()

    def __call__(self, count):
        with self.lock:
            self.total += count
            with open(self.path + ".new", "w") as out:
                out.write(f"{self.total}\n")
            os.replace(self.path + ".new", self.path)


def listen(first, last):
    for number in range(first, last + 1):
        # A socket file of that number, live or stale, is somebody's display.
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            listener.bind(f"\0/tmp/.X11-unix/X{number}")
        except OSError:
            listener.close()
            continue
        listener.listen(16)
        return number, listener
    sys.exit(f"no free display number from {first} to {last}")


def main():
    server_number, server_pid, cut, count_file = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    first, last = (int(end) for end in sys.argv[5].split("-"))
    number, listener = listen(first, last)
    print(f"listening :{number}", flush=True)
    accepted = 0
    while True:
        client, _ = listener.accept()
        accepted += 1
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(f"/tmp/.X11-unix/X{server_number}")
        qt_connection = accepted == 2
        limit = cut if qt_connection else -1
        carried = Counter(count_file) if qt_connection and cut < 0 else None
        threading.Thread(target=pump, args=(client, server, -1, None, server_pid), daemon=True).start()
        threading.Thread(target=pump, args=(server, client, limit, carried, server_pid), daemon=True).start()


if __name__ == "__main__":
    main()
