#!/usr/bin/env bash
# The real program started on displays that fail it: each must end in a
# bounded time with one line on standard error and status 1, without an
# abort, a core dump or Qt's advice to reinstall; or, where another display
# answers, run there.
#   - an X server stopped with SIGSTOP (it takes the connection and never
#     replies) as DISPLAY, alone and beside a silent Wayland socket: one line
#     within a few seconds, not a wait without end;
#   - a Unix socket that listens and never speaks as WAYLAND_DISPLAY, alone,
#     and beside a live X server, where the program runs on X;
#   - WAYLAND_DISPLAY without XDG_RUNTIME_DIR, and a WAYLAND_SOCKET that is
#     no socket: the line names the reason;
#   - a WAYLAND_SOCKET whose far end never speaks: the line within seconds;
#   - an X server that refuses the connection (it requires authorisation
#     the program does not have): the line says it refuses;
#   - an X display name holding an escape sequence and a line break, and
#     one of 64 KiB: the line shows escapes and is cut;
#   - an X server killed at 0 … 90 ms after the program started, and later
#     once its windows are up: status 1 and one line at every moment,
#     whether the check, Qt opening the display or the running program saw
#     it go;
#   - an X server killed at even steps through the bytes it sends Qt until
#     the windows are up (x_cut_proxy.py): the same at every step, wherever
#     in its setting up Qt loses it.
#
#   run_display_failures.sh TAVRELO
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 TAVRELO" >&2
    exit 2
fi
tavrelo=$1
fail() {
    echo "FAIL (display failures): $*" >&2
    exit 1
}
note() { echo "[display failures +${SECONDS}s] $*"; }
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
need_tools Xvfb python3 xdotool timeout
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"

work=$(mktemp -d)
pids=()
cut_pids=()
cleanup() {
    stop_processes "${pids[@]}" "${cut_pids[@]}"
    rm -rf "$work"
}
trap cleanup EXIT

# The screen of every X server here: the windows need not fit on it.
small_screen=(-screen 0 640x480x24)

# The environment every start begins from: nothing of the caller's but the
# sanitizer build's options.
relax_sanitizer_for_x
base_env=(env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8)
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!name:-}" ] && base_env+=("$name=${!name}")
done

# What the program is started through, if anything.
run_via=()

# Runs the program with the given environment for at most `limit` seconds;
# it must end with status 1 and one line holding every word given.
expect_line() {
    local limit=$1 what=$2
    shift 2
    local words=() assignments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do assignments+=("$1"); shift; done
    shift
    words=("$@")
    local status=0 started=$SECONDS
    timeout -s KILL "$limit" "${base_env[@]}" "${assignments[@]}" "${run_via[@]}" "$tavrelo" >"$work/out" 2>"$work/err" ||
        status=$?
    [ "$status" -ne 137 ] || fail "$what: still running after $limit s"
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1: $(head -c 2000 "$work/err")"
    [ ! -s "$work/out" ] || fail "$what: it wrote to standard output: $(head -c 2000 "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line on standard error: $(head -c 2000 "$work/err")"
    local word
    for word in "${words[@]}"; do
        grep -qF -- "$word" "$work/err" || fail "$what: the line does not name $word: $(cat "$work/err")"
    done
    grep -qi reinstall "$work/err" && fail "$what: the line advises reinstalling: $(cat "$work/err")"
    note "$what: status 1 after $((SECONDS - started)) s: $(cat "$work/err")"
}

# --- a stopped X server, a silent Wayland socket ------------------------------
start_xvfb "${small_screen[@]}"
stopped=$display
pids+=("$xvfb_pid")
kill -STOP "$xvfb_pid"
note "X server on $stopped stopped"

runtime=$work/runtime
mkdir -m 700 "$runtime"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(16)
print("listening", flush=True)
time.sleep(3600)' "$runtime/silent-wl" >"$work/silent.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do
    grep -q listening "$work/silent.log" && break
    sleep 0.05
done
[ -S "$runtime/silent-wl" ] || fail "the silent socket was not made: $(cat "$work/silent.log")"

expect_line 8 "stopped X alone" DISPLAY="$stopped" -- \
    "\"$stopped\" (DISPLAY) takes the connection but does not answer within 2 seconds" "WAYLAND_DISPLAY is not set"
expect_line 8 "silent Wayland alone" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=silent-wl -- \
    "\"silent-wl\" (WAYLAND_DISPLAY) takes the connection but does not answer within 2 seconds" "DISPLAY is not set"
expect_line 10 "stopped X beside silent Wayland" DISPLAY="$stopped" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=silent-wl -- \
    "\"$stopped\" (DISPLAY) takes the connection" "\"silent-wl\" (WAYLAND_DISPLAY) takes the connection"
expect_line 8 "Wayland without XDG_RUNTIME_DIR" DISPLAY="$stopped" WAYLAND_DISPLAY=wayland-0 -- \
    "\"wayland-0\" (WAYLAND_DISPLAY) cannot be reached: XDG_RUNTIME_DIR" "is not set"
expect_line 8 "WAYLAND_SOCKET that is no socket" XDG_RUNTIME_DIR="$runtime" WAYLAND_SOCKET=abc -- \
    "\"abc\" (WAYLAND_SOCKET) is not an open socket"
run_via=(python3 "$(dirname "$0")/handed_socket.py")
expect_line 8 "WAYLAND_SOCKET whose far end is silent" XDG_RUNTIME_DIR="$runtime" -- \
    "(WAYLAND_SOCKET) takes the connection but does not answer within 2 seconds"
run_via=()
expect_line 8 "control characters in DISPLAY" DISPLAY=$'\e[2J:1\n' -- '"\x1b[2J:1\n" (DISPLAY)'
expect_line 8 "DISPLAY of 64 KiB" DISPLAY="$(head -c 65536 /dev/zero | tr '\0' x)" -- "(DISPLAY)" "…"
[ "$(wc -c <"$work/err")" -lt 400 ] || fail "the line for a long name is $(wc -c <"$work/err") bytes long"

# --- a live X server beside the silent socket: the program runs on X ------------
start_xvfb "${small_screen[@]}"
live=$display
pids+=("$xvfb_pid")
"${base_env[@]}" DISPLAY="$live" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=silent-wl "$tavrelo" \
    >"$work/live.out" 2>"$work/live.err" &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 100); do
    DISPLAY=$live xdotool search --name '^Tavrelo$' >/dev/null 2>&1 && break
    kill -0 "$app_pid" 2>/dev/null || fail "beside a silent Wayland socket it ended: $(cat "$work/live.err")"
    sleep 0.1
done
DISPLAY=$live xdotool search --name '^Tavrelo$' >/dev/null 2>&1 ||
    fail "beside a silent Wayland socket no window showed on the live X server within 10 s"
note "beside a silent Wayland socket the program runs on the live X server $live"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true

# --- an X server that refuses: it wants a cookie the program lacks -------------
printf 'add :0 MIT-MAGIC-COOKIE-1 %s\n' 0123456789abcdef0123456789abcdef >"$work/cookie.cmd"
if command -v xauth >/dev/null 2>&1; then
    xauth -f "$work/server.auth" source "$work/cookie.cmd" 2>/dev/null
    start_xvfb "${small_screen[@]}" -auth "$work/server.auth"
    pids+=("$xvfb_pid")
    expect_line 8 "X server that refuses" DISPLAY="$display" XAUTHORITY=/nonexistent -- \
        "\"$display\" (DISPLAY) refuses the connection"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
else
    note "xauth is not installed: the refusing X server is left out"
fi

# The program ($app_pid) whose X server was killed must end within 10 s,
# with status 1 and its one line.
expect_end_of_server() {
    local what=$1 status=0
    for _ in $(seq 200); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && { kill -KILL "$app_pid"; fail "$what: still running 10 s later"; }
    wait "$app_pid" || status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1: $(head -c 2000 "$work/err")"
    grep -qi reinstall "$work/err" && fail "$what: advice to reinstall: $(cat "$work/err")"
    # A server killed while the windows are drawn can make Qt's X plugin warn
    # before the program learns the connection is gone (a shared-memory
    # segment refused): those lines may come first, the program's line last.
    [ "$(grep -c '^tavrelo: ' "$work/err")" -eq 1 ] && tail -n 1 "$work/err" | grep -q '^tavrelo: ' &&
        [ "$(grep -c -v -e '^tavrelo: ' -e '^qt\.qpa\.xcb: ' "$work/err")" -eq 0 ] ||
        fail "$what: not the program's one line: $(head -c 2000 "$work/err")"
    note "$what: status 1: $(cat "$work/err")"
}

start_app() {
    "${base_env[@]}" XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" "$tavrelo" >"$work/out" 2>"$work/err" &
    app_pid=$!
}

# --- an X server killed just after the start ---------------------------------------
for delay in 0 10 20 30 40 50 60 70 80 90 150 300 1500; do
    start_xvfb "${small_screen[@]}"
    start_app
    sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    expect_end_of_server "X server killed at $delay ms"
done

# --- an X server killed after a given number of bytes to Qt ---------------------
# A server that the proxy kills after `cut` bytes (-1: never), reached as
# $display, a number of its own from the range given for the tests' X
# servers.
start_cut_server() {
    start_xvfb "${small_screen[@]}"
    rm -f "$work/carried" "$work/proxy.log"
    python3 "$(dirname "$0")/x_cut_proxy.py" "${display#:}" "$xvfb_pid" "$1" "$work/carried" \
        "${TAVRELO_E2E_DISPLAYS:-200-299}" >"$work/proxy.log" 2>&1 &
    proxy_pid=$!
    cut_pids=("$xvfb_pid" "$proxy_pid")
    for _ in $(seq 100); do
        if grep -q listening "$work/proxy.log"; then
            display=$(sed -n 's/^listening //p' "$work/proxy.log")
            return 0
        fi
        sleep 0.05
    done
    fail "the cutting proxy did not start: $(cat "$work/proxy.log")"
}

# Both gone and waited for, and forgotten: their numbers may be reused.
stop_cut_server() {
    stop_processes "${cut_pids[@]}"
    cut_pids=()
}

# First the bytes of a whole start: until, once some came, they stay the same
# for a second.
start_cut_server -1
start_app
carried=0 still=0
for _ in $(seq 100); do
    sleep 0.1
    now=$(cat "$work/carried" 2>/dev/null || echo 0)
    if [ "$now" = "$carried" ]; then still=$((still + 1)); else still=0; fi
    carried=$now
    [ "$still" -ge 10 ] && [ "$carried" -gt 0 ] && break
done
kill -0 "$app_pid" 2>/dev/null || fail "through the proxy the program ended: $(cat "$work/err")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
stop_cut_server
[ "$carried" -gt 1000 ] || fail "through the proxy the server sent Qt only $carried bytes"
note "a whole start: the server sends Qt $carried bytes"
steps=48
for step in $(seq 0 $((steps - 1))); do
    cut=$((carried * step / steps))
    start_cut_server "$cut"
    start_app
    expect_end_of_server "X server killed after $cut of $carried bytes"
    stop_cut_server
done
echo "PASS (display failures)"
