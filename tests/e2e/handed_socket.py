"""Runs a command with WAYLAND_SOCKET naming one end of a socket pair whose
other end is held open and never spoken on, as a compositor that hands a
client its connection and then hangs would; ends with the command's status.

    python3 handed_socket.py COMMAND [ARGUMENT ...]
"""
import os
import socket
import subprocess
import sys

ours, theirs = socket.socketpair()
environment = dict(os.environ, WAYLAND_SOCKET=str(theirs.fileno()))
environment.pop("DISPLAY", None)
child = subprocess.run(sys.argv[1:], env=environment, pass_fds=[theirs.fileno()], check=False)
sys.exit(child.returncode if child.returncode >= 0 else 128 - child.returncode)
