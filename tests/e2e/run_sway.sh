#!/usr/bin/env bash
# End-to-end test of the real program under a Wayland compositor that
# places, stacks and focuses windows itself: sway on its headless backend.
#
#   run_sway.sh TAVRELO OUTDIR
#
# The program is started as a launcher starts it under Wayland, with an
# activation token, beside a DISPLAY that names an X server that is stopped
# (it takes the connection and never answers), and without
# QT_QPA_PLATFORM: it must give up on X within its two seconds, find the
# Wayland display and run natively. Then,
#   - sway draws the windows' decorations (each toplevel's xdg-decoration
#     is configured server side), and the program has no graphics stack
#     mapped (EGL's driver, the software rasteriser, LLVM) for Qt to ask
#     whether it could draw them itself;
# with stacking and focus read from sway's tree (its floating windows are
# listed bottom to top):
#   - at start the Cartesian window is on top with the focus, and it was
#     activated with the launch's token;
#   - Command2 (Return on the main window's first button), the menu item
#     極座標入力ウィンドウ and the conversion 極形式→直交形式 each bring
#     their window on top with the focus from behind the main window;
#   - the Cartesian window closed with Ctrl+W comes back on top with the
#     focus through Command2;
#   - every input window's surface is transient for the main window's;
#   - Ctrl+Q ends the program with status 0.
# Keys are typed with wtype. Screenshots land in OUTDIR as e2e-sway-*.png.
#
# sway refuses to run as root: as root, the test runs sway and the program
# as the system user tavrelo-e2e (made here if missing), from a copy of the
# program in a folder of its own, so that the build tree need not be
# readable by that user. Every wait is bounded; a missing tool fails the
# test.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 TAVRELO OUTDIR" >&2
    exit 2
fi
tavrelo=$1
outdir=$2

fail() {
    echo "FAIL (sway): $*" >&2
    exit 1
}
note() { echo "[sway] $*"; }

# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
need_tools sway swaymsg wtype grim jq setpriv timeout Xvfb
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"
mkdir -p "$outdir"

# --- who runs it ------------------------------------------------------------
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=tavrelo-e2e
    if ! id -u "$user" >/dev/null 2>&1; then
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
            id -u "$user" >/dev/null 2>&1 || fail "could not create the user $user"
    fi
    as_user=(setpriv "--reuid=$(id -u "$user")" "--regid=$(id -g "$user")" --clear-groups)
    note "running sway and the program as $user"
fi

work=$(mktemp -d)
chmod 755 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
cp "$tavrelo" "$work/tavrelo"
chmod 755 "$work/tavrelo"
[ ${#as_user[@]} -eq 0 ] || chown "$(id -u "$user"):$(id -g "$user")" "$runtime"

sway_pid="" app_pid="" xvfb_pid=""
cleanup() {
    stop_processes "$app_pid" "$sway_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The sanitizer build's options reach the program, with their suppressions
# file copied where the session's user can read it.
sanitizer_env=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    value=${!name:-}
    [ -n "$value" ] || continue
    if [[ $value =~ suppressions=([^:]*) ]]; then
        cp "${BASH_REMATCH[1]}" "$work/$name.supp" || fail "could not copy ${BASH_REMATCH[1]}"
        chmod 644 "$work/$name.supp"
        value=${value/"${BASH_REMATCH[0]}"/suppressions=$work/$name.supp}
    fi
    sanitizer_env+=("$name=$value")
done

# A clean environment for everything started in the session.
session_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime"
             LANG=C.UTF-8 "${sanitizer_env[@]}")
in_session() { "${as_user[@]}" "${session_env[@]}" WAYLAND_DISPLAY="$wayland" SWAYSOCK="$swaysock" "$@"; }

# --- sway ---------------------------------------------------------------------
cat >"$work/sway.conf" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x1024 position 0 0
# sway's own default, stated: an activation request that comes without a
# token the compositor trusts only marks the window urgent.
focus_on_window_activation urgent
EOF
chmod 644 "$work/sway.conf"
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
socket="" swaysock=""
for _ in $(seq 100); do
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
    swaysock=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*' -printf '%p\n' | head -n1)
    [ -n "$socket" ] && [ -n "$swaysock" ] && break
    kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
    sleep 0.1
done
[ -n "$socket" ] && [ -n "$swaysock" ] || fail "sway made no sockets within 10 s"
# The test's own name for the compositor's socket.
wayland=tavrelo-wl-$$
ln -s "$socket" "$runtime/$wayland"
timeout 5 "${as_user[@]}" "${session_env[@]}" SWAYSOCK="$swaysock" swaymsg -t get_version >/dev/null ||
    fail "sway does not answer on its IPC socket"
note "sway running on $wayland"

# An X server that takes connections and never answers: stopped. The
# program's display check gives it two seconds, then takes Wayland.
start_xvfb -screen 0 640x480x24
dead=$display
kill -STOP "$xvfb_pid"

# --- the program ----------------------------------------------------------------
readonly TOKEN=tavrelo-e2e-launch
# WAYLAND_DEBUG lists the requests the program makes, to read its
# activation and its transient windows from.
in_session DISPLAY="$dead" XDG_ACTIVATION_TOKEN="$TOKEN" WAYLAND_DEBUG=client \
    "$work/tavrelo" >"$work/app.log" 2>&1 &
app_pid=$!
note "program started with DISPLAY=$dead (a stopped X server) and WAYLAND_DISPLAY=$wayland"

tree() { in_session swaymsg -t get_tree; }
# The windows' captions bottom to top, and the focused window's caption.
stacking() { tree | jq -r '[.. | objects | select(.type? == "floating_con") | .name] | join(" < ")'; }
focused() { tree | jq -r '.. | objects | select(.focused? == true) | .name'; }
top() { tree | jq -r '[.. | objects | select(.type? == "floating_con") | .name] | last // ""'; }

for _ in $(seq 100); do
    [ "$(tree | jq '[.. | objects | select(.type? == "floating_con")] | length')" -eq 3 ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$work/app.log" | tail -n 5)"
    sleep 0.2
done
[ "$(tree | jq '[.. | objects | select(.type? == "floating_con")] | length')" -eq 3 ] ||
    fail "not three windows within 20 s: $(stacking)"
shells=$(tree | jq -r '[.. | objects | select(.type? == "floating_con") | .shell] | unique | join(",")')
[ "$shells" = xdg_shell ] || fail "the windows are not native Wayland windows (shell: $shells)"
note "three native windows: $(stacking)"

# The decorations are sway's, and Qt loaded nothing to draw its own.
server_side=$(grep -cE 'zxdg_toplevel_decoration_v1@[0-9]+\.configure\(2\)' "$work/app.log" || true)
client_side=$(grep -cE 'zxdg_toplevel_decoration_v1@[0-9]+\.configure\(1\)' "$work/app.log" || true)
[ "$server_side" -ge 3 ] && [ "$client_side" -eq 0 ] ||
    fail "sway does not draw the decorations: $server_side toplevels configured server side, $client_side client side"
program=$app_pid
while [ -n "$program" ] && [ "$(cat "/proc/$program/comm" 2>/dev/null)" != tavrelo ]; do
    program=$(pgrep -P "$program" | head -n1 || true)
done
[ -n "$program" ] || fail "the program's process was not found under $app_pid"
graphics=$(grep -oE '[^/ ]*(libEGL_mesa|_dri\.so|libLLVM)[^ ]*' "/proc/$program/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$graphics" ] || fail "the program has a graphics stack mapped: $graphics"
note "sway draws the decorations; no graphics stack mapped"

# Waits up to 10 s for `caption` on top with the focus.
expect_front() {
    local caption=$1 what=$2
    for _ in $(seq 50); do
        [ "$(top)" = "$caption" ] && [ "$(focused)" = "$caption" ] && break
        sleep 0.2
    done
    [ "$(top)" = "$caption" ] && [ "$(focused)" = "$caption" ] ||
        fail "after $what, \"$caption\" is not on top with the focus: $(stacking), focus \"$(focused)\""
    note "after $what: $(stacking), focus on \"$(focused)\""
}
shot() { in_session grim "$runtime/shot.png" && cp "$runtime/shot.png" "$outdir/e2e-sway-$1.png"; }
# The main window on top with the focus, as a click on it would leave it.
focus_main() {
    in_session swaymsg '[title="^Tavrelo$"] focus' >/dev/null
    expect_front Tavrelo "focusing the main window"
}
# Keys through wtype, a pause before each: a new virtual keyboard's
# first key may come before the program has its keymap.
keys() {
    local args=() key
    for key in "$@"; do args+=(-s 300 -k "$key"); done
    in_session wtype "${args[@]}"
}

expect_front 直交形式 "start"
sleep 0.5 # the last frame painted
shot start

# The token went to the Cartesian window: the surface it activated is the
# one whose toplevel is titled 直交形式.
activated=$(awk -v token="$TOKEN" '
    /get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/ {
        match($0, /xdg_surface@[0-9]+,/); xs = substr($0, RSTART, RLENGTH - 1)
        match($0, /wl_surface@[0-9]+\)/); surface_of[xs] = substr($0, RSTART, RLENGTH - 1) }
    /get_toplevel\(new id xdg_toplevel@[0-9]+\)/ {
        match($0, /xdg_surface@[0-9]+\./); xs = substr($0, RSTART, RLENGTH - 1)
        match($0, /xdg_toplevel@[0-9]+\)/); tl = substr($0, RSTART, RLENGTH - 1)
        surface_of[tl] = surface_of[xs] }
    /xdg_toplevel@[0-9]+\.set_title\(/ {
        match($0, /xdg_toplevel@[0-9]+/); tl = substr($0, RSTART, RLENGTH)
        match($0, /"[^"]*"/); title_of[surface_of[tl]] = substr($0, RSTART + 1, RLENGTH - 2) }
    index($0, "activate(\"" token "\", ") {
        match($0, /wl_surface@[0-9]+/); print title_of[substr($0, RSTART, RLENGTH)] }' "$work/app.log")
[ "$activated" = 直交形式 ] ||
    fail "the launch's token activated \"$activated\", not the Cartesian window"
note "the launch's token activated the Cartesian window"

# --- commands that bring a window forward ------------------------------------------
# The main window's first button, Command2, has the focus in it.
focus_main
keys Return
expect_front 直交形式 "Command2"

# ウィンドウ → 極座標入力ウィンドウ: F10 opens the first menu, Right the
# next with its first item highlighted.
focus_main
keys F10 Right Down Down Return
expect_front 極形式 "the menu item 極座標入力ウィンドウ"

# 値の変換 → 極形式→直交形式 ends with the Cartesian window in front.
focus_main
keys F10 Right Right Down Return
expect_front 直交形式 "the conversion 極形式→直交形式"
shot converted

# --- close and reopen -----------------------------------------------------------------
in_session wtype -s 300 -M ctrl -k w -m ctrl
for _ in $(seq 50); do
    stacking | grep -q 直交形式 || break
    sleep 0.2
done
stacking | grep -q 直交形式 && fail "Ctrl+W left the Cartesian window on the screen: $(stacking)"
note "Ctrl+W closed the Cartesian window: $(stacking), focus on \"$(focused)\""
focus_main
keys Return
expect_front 直交形式 "reopening with Command2"
shot reopened

# --- transient windows ------------------------------------------------------------------
# Every toplevel made for an input window, the first and those made anew,
# has the main window's toplevel as its parent.
transient=$(awk '
    /xdg_toplevel@[0-9]+\.set_parent\(/ {
        match($0, /xdg_toplevel@[0-9]+\./); tl = substr($0, RSTART, RLENGTH - 1)
        match($0, /\(xdg_toplevel@[0-9]+\)/); parent[tl] = substr($0, RSTART + 1, RLENGTH - 2) }
    /xdg_toplevel@[0-9]+\.set_title\(/ {
        match($0, /xdg_toplevel@[0-9]+/); tl = substr($0, RSTART, RLENGTH)
        match($0, /"[^"]*"/); title = substr($0, RSTART + 1, RLENGTH - 2)
        if (title == "Tavrelo") main = tl
        else if (title == "直交形式" || title == "極形式") { made++; if (parent[tl] != main || main == "") orphans++ }
        delete parent[tl] }
    END { print made + 0, orphans + 0 }' "$work/app.log")
read -r made orphans <<<"$transient"
[ "$made" -ge 4 ] || fail "only $made toplevels were made for the input windows; none was mapped anew"
[ "$orphans" -eq 0 ] || fail "$orphans of the $made input window toplevels are not transient for the main window"
note "all $made input window toplevels are transient for the main window"

# --- exit -----------------------------------------------------------------------------------
in_session wtype -s 300 -M ctrl -k q -m ctrl
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 10 s of Ctrl+Q"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(grep -v '^\[' "$work/app.log" | tail -n 5)"
note "ended with status 0"
echo "PASS (sway)"
