#!/usr/bin/env bash
# End-to-end test of one picture for a box, at rest and while edited.
#
#   run_box_picture_e2e.sh TAVRELO OUTDIR
#
# Starts Xvfb on a free display and the real program, types "12345" into
# the Cartesian window's first box (a value drawn smaller than the box's
# font), and takes the box's text area while it is being edited, at rest
# after a Tab, and again after a click on it. The three pictures must be
# the same pixel for pixel but for the caret: the pixels that differ lie in
# one column at most. Then a value of 41 characters is typed and Home and
# End pressed: the caret must show inside the box each time (a column of
# the text's colour or darker where it stands). The pictures land in
# OUTDIR as e2e-box-*.png.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 TAVRELO OUTDIR" >&2
    exit 2
fi
tavrelo=$1
outdir=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
need_tools Xvfb xdotool import convert timeout
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"
mkdir -p "$outdir"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    stop_processes "$app_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb -screen 0 1024x768x24 -noreset
export DISPLAY=$display
relax_sanitizer_for_x
env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb "$tavrelo" >"$outdir/e2e-box.log" 2>&1 &
app_pid=$!
cart=$(find_window 直交形式)
sleep 1
xdotool windowactivate --sync "$cart" 2>/dev/null || xdotool windowfocus --sync "$cart"
eval "$(xdotool getwindowgeometry --shell "$cart")"
# RealBox(0): 120, 120 twips in the client area, 500 × 315 twips: at
# 96 DPI 8, 8 and 33 × 21 pixels; its text area lies 4 pixels inside.
box_x=$((X + 8)) box_y=$((Y + 8))
area="25x13+$((box_x + 4))+$((box_y + 4))"
# Inside the frame: the caret at the text's first character stands left of
# the text area.
inside="29x17+$((box_x + 2))+$((box_y + 2))"

shot() {
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "${2:-$area}" +repage "$outdir/e2e-box-$1.png"
}
# The columns where two pictures differ: "FIRST LAST", or "none".
differing_columns() {
    convert "$outdir/e2e-box-$1.png" "$outdir/e2e-box-$2.png" -compose difference -composite \
        -colorspace Gray -threshold 0 -scale "x1!" -threshold 0 txt:- |
        awk -F'[,:]' '/#FFFFFF|white/ { if (first == "") first = $1; last = $1 } END { print (first == "" ? "none" : first " " last) }'
}
same_but_caret() {
    local columns
    columns=$(differing_columns "$1" "$2")
    if [ "$columns" != none ]; then
        read -r first last <<<"$columns"
        [ $((last - first)) -le 1 ] || fail "the box $2 differs from the box $1 in columns $first…$last, not only at the caret"
    fi
    echo "box $2 is box $1 but for the caret (differing columns: $columns)"
}

xdotool key ctrl+a BackSpace
xdotool type --delay 40 -- 12345
sleep 0.5
shot typed
xdotool key Tab
sleep 0.5
shot rest
same_but_caret rest typed
xdotool mousemove $((box_x + 16)) $((box_y + 10)) click 1
sleep 0.5
shot clicked
same_but_caret rest clicked

# A value cut even at the smallest size: the caret stays in sight.
xdotool key ctrl+a BackSpace
xdotool type --delay 10 -- -1234567890123456789012345678901234567890
for key in Home End; do
    xdotool key "$key"
    sleep 0.2 # the caret shows at once after a key, for half a blink
    shot "$key" "$inside"
    dark=$(convert "$outdir/e2e-box-$key.png" -colorspace Gray -threshold 35% -negate -scale "x1!" -threshold 45% \
        txt:- | grep -c -i 'white\|#FFFFFF' || true)
    [ "$dark" -ge 1 ] || fail "after $key no caret shows in the box"
    echo "after $key the caret shows in the box"
done

echo PASS
