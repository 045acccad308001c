#!/usr/bin/env bash
# The plane as a control, end to end: the real program on Xvfb under
# openbox, driven by xdotool as a user drives it. The readout beside the
# pointer, read back as a screen reader hears it; z dragged in the
# Cartesian window's picture and in the polar window's, the boxes read back
# through the clipboard, and the new value heard at release; a wheel turn
# up and down; Up and Down in a box; the picture copied by 画像をコピー and
# by Ctrl+Shift+C, read back from the clipboard as image/png and compared
# with a screenshot of the plane. Screenshots land in OUTDIR as
# e2e-plane-*.png.
#
#   run_plane_e2e.sh TAVRELO OUTDIR
#
# TAVRELO_E2E_DISPLAYS ("140-149") limits the X display numbers it tries.
set -euo pipefail
# shellcheck source=own_session.sh
source "$(dirname "$0")/own_session.sh"

tavrelo=${1:?usage: $0 TAVRELO OUTDIR}
outdir=${2:?usage: $0 TAVRELO OUTDIR}

fail() {
    echo "FAIL (plane): $*" >&2
    exit 1
}
note() { echo "[plane +${SECONDS}s] $*"; }

# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
need_tools Xvfb openbox xdotool xwininfo xprop import convert compare timeout xclip
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"
mkdir -p "$outdir"

# Logical sizes and places, pixels, as run_e2e.sh has them: the main
# window's client area, the plane's image inside it (463 square at 6, 6),
# and the centres of the boxes used here in their windows' client areas.
readonly MAIN_H=478 PLANE_X=6 PLANE_Y=6 PLANE_SIZE=463
readonly REALBOX0_X=30 REALBOX0_Y=18 IMBOX0_X=77 IMBOX0_Y=18
readonly RBOX0_X=26 RBOX0_Y=18 COSTBOX0_X=98 COSTBOX0_Y=18
readonly FIELDSIZE_X=608 FIELDSIZE_Y=158

work=$(mktemp -d)
xvfb_pid="" wm_pid="" app_pid="" listener_pid=""
cleanup() {
    stop_processes "$app_pid" "$listener_pid" "$wm_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# --- X server, window manager, a screen reader's ears --------------------
start_xvfb -screen 0 1280x1024x24 -noreset
export DISPLAY=$display
start_openbox
note "X server on $DISPLAY with openbox"
start_atspi_listener "$work/atspi.log"

relax_sanitizer_for_x
leaks=()
[ -n "${ASAN_OPTIONS:-}" ] && leaks=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${leaks[@]}" \
    "$tavrelo" >"$outdir/e2e-plane.log" 2>&1 &
app_pid=$!

geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
                             /^ *Height:/ { h = $NF } END { print x, y, h }'
}
main=$(find_window Tavrelo)
cart=$(find_window 直交形式)
polar=$(find_window 極形式)
sleep 1 # the start-up's raising runs out
read -r main_x main_y main_h < <(geometry "$main")
read -r cart_x cart_y _ < <(geometry "$cart")
read -r polar_x polar_y _ < <(geometry "$polar")
client_x=$main_x
client_y=$((main_y + main_h - MAIN_H))
plane_x=$((client_x + PLANE_X))
plane_y=$((client_y + PLANE_Y))

shot() { import -window root "$outdir/e2e-plane-$1.png"; }
# The screen pixel of the plane point ($1, $2) at field size $3.
at() {
    awk -v x="$1" -v y="$2" -v f="$3" -v px="$plane_x" -v py="$plane_y" -v s="$PLANE_SIZE" \
        'BEGIN { printf "%d %d\n", px + (x + 1.1 * f) / (2.2 * f) * s, py + (1.1 * f - y) / (2.2 * f) * s }'
}
# Brings window $1 to the front (a click on the plane raises the main
# window over the input windows) and clicks its box at ($2, $3) on the screen.
click_box() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowraise "$1"
    sleep 0.2
    xdotool mousemove --sync "$2" "$3" click 1
}
# Types $4 over the text of window $1's box at ($2, $3).
retype() {
    click_box "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$4"
}
# The text of window $1's box at ($2, $3), through the clipboard.
box_text() {
    printf '' | xclip -selection clipboard
    click_box "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local text="" _
    for _ in $(seq 10); do
        text=$(timeout 1 xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$text" ] && break
        sleep 0.1
    done
    echo "$text"
}
# Whether $1 lies within $3 of $2.
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { a += 0; exit !((a - b) ^ 2 <= d * d) }'; }
# Presses at plane point ($1, $2), moves in steps to ($3, $4) at field size
# $5, screenshot $6 before the release.
drag() {
    local from to fx fy tx ty n
    read -r fx fy < <(at "$1" "$2" "$5")
    read -r tx ty < <(at "$3" "$4" "$5")
    xdotool mousemove --sync "$fx" "$fy"
    sleep 0.2
    xdotool mousedown 1
    for n in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync "$((fx + (tx - fx) * n / 8))" "$((fy + (ty - fy) * n / 8))"
        sleep 0.05
    done
    sleep 0.3
    [ -n "${6:-}" ] && shot "$6"
    xdotool mouseup 1
    sleep 0.3
}

# --- the readout -------------------------------------------------------------
retype "$cart" "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" 3
retype "$cart" "$((cart_x + IMBOX0_X))" "$((cart_y + IMBOX0_Y))" 4
read -r x y < <(at 2 -1 10)
xdotool mousemove --sync "$x" "$y"
sleep 0.2
xdotool mousemove --sync "$((x + 1))" "$y"
xdotool mousemove --sync "$x" "$y"
sleep 0.5
shot readout
readout=$(grep -P '^object:property-change:accessible-name\tlabel\t.*／' "$work/atspi.log" | tail -n1 | cut -f3)
[ -n "$readout" ] || fail "no readout heard; the accessibility log ends: $(tail -n 5 "$work/atspi.log")"
re='^([0-9.]+) (\+|−) ([0-9.]+)i ／ [0-9.]+ \(cos −?[0-9.]+° \+ i sin −?[0-9.]+°\)$'
[[ $readout =~ $re ]] || fail "the readout \"$readout\" is not a point in both forms"
near "${BASH_REMATCH[1]}" 2 0.1 && [ "${BASH_REMATCH[2]}" = − ] && near "${BASH_REMATCH[3]}" 1 0.1 ||
    fail "the readout \"$readout\" is not the point 2 − 1i under the pointer"
note "the readout: $readout"

# --- a drag of z in the Cartesian window's picture -----------------------------
drag 3 4 -5 2 10 drag-cartesian
real=$(box_text "$cart" "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))")
imaginary=$(box_text "$cart" "$((cart_x + IMBOX0_X))" "$((cart_y + IMBOX0_Y))")
# One screen pixel is 22/463 = 0.048 units at field size 10.
near "$real" -5 0.06 && near "$imaginary" 2 0.06 || fail "after the drag z reads $real + $imaginary i, not about -5 + 2i"
grep -qP '^object:state-changed:showing\tnotification\tz = −?[0-9.]+ ' "$work/atspi.log" ||
    fail "no new value of z heard at release: $(tail -n 5 "$work/atspi.log")"
note "z dragged to $real + ${imaginary}i, and heard"

# --- a drag of z in the polar window's picture ---------------------------------
retype "$polar" "$((polar_x + RBOX0_X))" "$((polar_y + RBOX0_Y))" 5
retype "$polar" "$((polar_x + COSTBOX0_X))" "$((polar_y + COSTBOX0_Y))" 53
drag 3 4 0 6 10 drag-polar
modulus=$(box_text "$polar" "$((polar_x + RBOX0_X))" "$((polar_y + RBOX0_Y))")
angle=$(box_text "$polar" "$((polar_x + COSTBOX0_X))" "$((polar_y + COSTBOX0_Y))")
near "$modulus" 6 0.06 && [ "$angle" = " 90" ] || fail "after the drag the polar z reads $modulus at \"$angle\", not about 6 at \" 90\""
note "polar z dragged to $modulus at$angle°"

# --- the wheel ---------------------------------------------------------------------
field_size() { box_text "$main" "$((client_x + FIELDSIZE_X))" "$((client_y + FIELDSIZE_Y))"; }
read -r x y < <(at 1 1 10)
xdotool mousemove --sync "$x" "$y" click 4
size=$(field_size)
[ "$size" = 5 ] || fail "a wheel turn up over the plane left the field size at $size, not 5"
xdotool mousemove --sync "$x" "$y" click 5 click 5
size=$(field_size)
[ "$size" = 20 ] || fail "two wheel turns down left the field size at $size, not 20"
note "the wheel zooms: 10 → 5 → 20"

# --- Up and Down in a box --------------------------------------------------------
retype "$cart" "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" 1.25
xdotool key Up
stepped=$(box_text "$cart" "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))")
[ "$stepped" = 1.26 ] || fail "Up in a box holding 1.25 gave \"$stepped\", not 1.26"
xdotool key Down Down Page_Down
stepped=$(box_text "$cart" "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))")
[ "$stepped" = 1.14 ] || fail "Down, Down, Page Down from 1.26 gave \"$stepped\", not 1.14"
note "Up and Down step a box: 1.25 → 1.26 → 1.14"

# --- the picture to the clipboard ------------------------------------------------
# Compared with a screenshot of the plane, the pointer away from it so that
# no readout lies over the picture.
copied_matches() {
    local targets=""
    for _ in $(seq 20); do
        targets=$(timeout 2 xclip -o -selection clipboard -t TARGETS 2>/dev/null || true)
        grep -qx image/png <<<"$targets" && break
        sleep 0.1
    done
    grep -qx image/png <<<"$targets" || fail "$1: the clipboard offers no image/png: $targets"
    timeout 5 xclip -o -selection clipboard -t image/png >"$work/copied.png"
    shot "clipboard-$1"
    convert "$outdir/e2e-plane-clipboard-$1.png" -crop "${PLANE_SIZE}x$PLANE_SIZE+$plane_x+$plane_y" +repage \
        "$work/plane.png"
    local differ
    differ=$(compare -metric AE "$work/copied.png" "$work/plane.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$1: the copied picture differs from the plane on the screen in $differ pixels"
}
printf '' | xclip -selection clipboard
read -r x y < <(at 5 5 20)
xdotool mousemove --sync "$x" "$y" click 3
sleep 0.5
shot menu
grep -qP '^menu-item\t画像をコピー' "$work/atspi.log" || fail "the plane's menu offers no 画像をコピー: $(tail -n 5 "$work/atspi.log")"
xdotool key c
xdotool mousemove --sync "$((client_x + 600))" "$((client_y + 440))"
sleep 0.3
copied_matches 画像をコピー
note "画像をコピー puts the plane on the clipboard as image/png"

printf '' | xclip -selection clipboard
xdotool mousemove --sync "$((client_x + 600))" "$((client_y + 300))" click 1
xdotool key --clearmodifiers ctrl+shift+c
copied_matches Ctrl+Shift+C
note "Ctrl+Shift+C in the main window does the same"

xdotool key --clearmodifiers ctrl+q
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS (plane)"
