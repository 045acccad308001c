# Sourced by the end-to-end scripts once they have defined `fail` and made
# their scratch folder `work`: the X server, window manager and listener
# they start, and the options the program runs with there.

# Fails unless every tool named is installed.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || fail "required tool '$tool' is not installed"
    done
}

# Xvfb on a free display: any, or, where TAVRELO_E2E_DISPLAYS names a range
# ("140-149"), the first free one of it, so that runs side by side keep
# apart. The arguments go to Xvfb (the screen, options). Sets `display`
# (":N") and `xvfb_pid`; may be called again for another server.
start_xvfb() {
    local candidates=("") candidate
    if [ -n "${TAVRELO_E2E_DISPLAYS:-}" ]; then
        mapfile -t candidates < <(seq "${TAVRELO_E2E_DISPLAYS%-*}" "${TAVRELO_E2E_DISPLAYS#*-}" | sed 's/^/:/')
    fi
    for candidate in "${candidates[@]}"; do
        rm -f "$work/display"
        # shellcheck disable=SC2086 # no number: Xvfb picks one
        Xvfb $candidate -displayfd 3 -nolisten tcp "$@" 3>"$work/display" 2>>"$work/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 200); do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        [ -s "$work/display" ] && break
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
    display=":$(head -n1 "$work/display")"
}

# Returns once a window manager (named for the message) manages the screen
# of $DISPLAY.
await_window_manager() {
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "$1 did not take the screen within 10 s: $(tail -n 5 "$work/wm.log")"
}

# openbox on $DISPLAY, returning once it manages the screen; sets `wm_pid`.
start_openbox() {
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    await_window_manager openbox
}

# A screen reader's ears: atspi_listen.py writing what it hears to LOG,
# returning once it listens; sets `listener_pid`.
start_atspi_listener() {
    local log=$1
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no D-Bus session (run this under dbus-run-session)"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_listen.py" >"$log" 2>"$work/atspi.err" &
    listener_pid=$!
    for _ in $(seq 100); do
        grep -q '^ready' "$log" 2>/dev/null && return 0
        kill -0 "$listener_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "the AT-SPI listener was not ready: $(cat "$work/atspi.err")"
}

# In the sanitizer build, lets the program run on a real X server:
# libxkbcommon-x11 reads an X atom's name with strndup (a counted,
# unterminated string, read correctly), which AddressSanitizer's strict
# string check takes for an overflow.
relax_sanitizer_for_x() {
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
}

# The id of the visible window whose title is exactly CAPTION, once it
# shows (at most 20 s).
find_window() {
    local caption=$1 id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1) || true
    [ -n "$id" ] || fail "no window \"$caption\" appeared within 20 s"
    echo "$id"
}

# Stops the processes given (empty ones skipped), then waits for them.
stop_processes() {
    local pid
    for pid; do
        [ -n "$pid" ] && { kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; } || true
    done
    for pid; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
}
