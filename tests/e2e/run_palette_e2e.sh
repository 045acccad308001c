#!/usr/bin/env bash
# End-to-end test of the real program under a desktop palette of its own.
#
#   run_palette_e2e.sh TAVRELO OUTDIR SCHEME
#
# SCHEME is "light" (Qt's own palette, as where the desktop hands none
# over), "dark" (light grey texts on near-black grounds, as dark desktop
# themes hand over) or "contrast" (high contrast: white and yellow on
# black). The dark and high-contrast palettes reach the program the way a
# desktop hands them over: through the qt6ct platform theme
# (QT_QPA_PLATFORMTHEME=qt6ct), reading a colour scheme file of this test's
# own from a private XDG_CONFIG_HOME.
#
# It starts Xvfb on a free display, runs the program, checks that the
# palette has arrived (the main window's ground is the scheme's), then reads
# where every control lies from the accessibility bus, as a screen reader
# would, and measures on a screenshot the contrast of every text in the
# three windows (text_contrast.py) and the edge of every control the user
# acts on (control_edges.py, 3:1), then of every menu, opened one by one
# (not under the light scheme), and of the message box that a division by
# 0 brings up. Every text must reach 4.5:1; a text whose colour the layout
# fixes must be that colour on white. The screenshots land in OUTDIR as
# e2e-palette-SCHEME-*.png.
set -euo pipefail

# shellcheck source=own_session.sh
source "$(dirname "$0")/own_session.sh"

if [ $# -ne 3 ]; then
    echo "usage: $0 TAVRELO OUTDIR light|dark|contrast" >&2
    exit 2
fi
tavrelo=$1
outdir=$2
scheme=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL ($scheme): $*" >&2
    exit 1
}
note() { echo "[$scheme] $*"; }

# The 21 colours of a qt6ct scheme, in the order of QPalette's roles:
# WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText,
# ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
# LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText,
# PlaceholderText. Disabled texts are dimmed but still readable.
theme=qt6ct
case "$scheme" in
    light)
        theme=""
        window_rgb="239 239 239"
        ;;
    dark)
        window_rgb="30 30 30"
        active="#ffe6e6e6, #ff3a3a3a, #ff505050, #ff454545, #ff202020, #ff303030, #fff0f0f0, #ffffffff, #ffe6e6e6, #ff2b2b2b, #ff1e1e1e, #ff000000, #ff1f5aa8, #ffffffff, #ff8ab4f8, #ffc58af9, #ff262626, #ff000000, #ff333333, #fff0f0f0, #ff9a9a9a"
        disabled="#ff9a9a9a, #ff3a3a3a, #ff505050, #ff454545, #ff202020, #ff303030, #ff9a9a9a, #ffffffff, #ff9a9a9a, #ff2b2b2b, #ff1e1e1e, #ff000000, #ff1f5aa8, #ffffffff, #ff8ab4f8, #ffc58af9, #ff262626, #ff000000, #ff333333, #fff0f0f0, #ff9a9a9a"
        ;;
    contrast)
        window_rgb="0 0 0"
        active="#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ff808080, #ffffffff, #ffffffff, #ffffffff, #ff000000, #ff000000, #ffffffff, #ffffff00, #ff000000, #ff00ffff, #ffff80ff, #ff000000, #ff000000, #ff000000, #ffffff00, #ffc0c0c0"
        disabled="#ff00ff00, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ff808080, #ff00ff00, #ffffffff, #ff00ff00, #ff000000, #ff000000, #ffffffff, #ffffff00, #ff000000, #ff00ffff, #ffff80ff, #ff000000, #ff000000, #ff000000, #ffffff00, #ffc0c0c0"
        ;;
    *) echo "unknown scheme: $scheme" >&2; exit 2 ;;
esac

# shellcheck source=x_server.sh
source "$here/x_server.sh"
need_tools Xvfb xdotool xwininfo import convert timeout qt6ct
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no D-Bus session (run this under dbus-run-session)"
mkdir -p "$outdir"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    stop_processes "$app_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# --- the desktop's palette ------------------------------------------------
mkdir -p "$work/config/qt6ct"
printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
    "${active:-}" "${disabled:-}" "${active:-}" >"$work/scheme.conf"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\nstandard_dialogs=default\n' \
    "$work/scheme.conf" >"$work/config/qt6ct/qt6ct.conf"
# The light scheme is no platform theme at all, whatever the desktop
# running the test would choose.
desktop=(-u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION)
[ -z "$theme" ] || desktop+=("QT_QPA_PLATFORMTHEME=$theme")

# --- X server on a free display -----------------------------------------
start_xvfb -screen 0 1280x1024x24 -noreset
export DISPLAY=$display
note "X server on $DISPLAY"

# --- the program ---------------------------------------------------------
relax_sanitizer_for_x
# The accessibility bus starts on the first question; the program joins it
# only if it is there when the program starts.
/usr/bin/python3 "$here/atspi_extents.py" --menus >/dev/null 2>&1 || true
env -u QT_QPA_PLATFORM -u QT_STYLE_OVERRIDE "${desktop[@]}" QT_QPA_PLATFORM=xcb \
    XDG_CONFIG_HOME="$work/config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$tavrelo" >"$outdir/e2e-palette-$scheme.log" 2>&1 &
app_pid=$!

main=$(find_window Tavrelo)
cart=$(find_window 直交形式)
find_window 極形式 >/dev/null
sleep 1 # the last paint

# Where the controls of a window (or, with --menus, the open menus) lie,
# waiting until the accessibility bus lists them.
extents() {
    local out=$1 target=$2
    for _ in $(seq 40); do
        /usr/bin/python3 "$here/atspi_extents.py" "$target" >"$out" 2>"$work/atspi.err" && return 0
        sleep 0.5
    done
    fail "the accessibility bus does not list \"$target\": $(cat "$work/atspi.err")"
}
shot() {
    import -window root "$outdir/e2e-palette-$scheme-$1.png"
    convert "$outdir/e2e-palette-$scheme-$1.png" "$work/shot.ppm"
}
# The texts whose colour the layouts fix, each on white.
layout=()
for box in "z の実部" "z の虚部"; do layout+=(--layout "直交形式|text|$box|0=0,0,255"); done
for box in "w の実部" "w の虚部"; do layout+=(--layout "直交形式|text|$box|0=0,192,0"); done
for k in 0 1; do layout+=(--layout "直交形式|label|0|$k=255,0,0"); done
for k in 2 3 4; do layout+=(--layout "極形式|label|0|$k=255,0,0"); done
for k in 0 1; do layout+=(--layout "極形式|label|0|$k=0,0,0"); done
measure() {
    local what=$1
    shift
    /usr/bin/python3 "$here/text_contrast.py" "$work/shot.ppm" "$@" \
        --caption 座標と描画の設定 --caption 値の同期 "${layout[@]}" >"$work/contrast.log" || {
        cat "$work/contrast.log"
        fail "a text is hard to read in $what"
    }
    cat "$work/contrast.log"
}

# --- the three windows ---------------------------------------------------
extents "$work/main.txt" Tavrelo
extents "$work/cart.txt" 直交形式
extents "$work/polar.txt" 極形式
# The caret in the Cartesian window's first box inverts what it covers and
# blinks: with the keyboard given to the root window, no window of the
# program is active and no caret is drawn.
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
sleep 0.5
shot windows
# The palette has arrived: the main window's ground right of its menus.
read -r mx my < <(awk -F'\t' '$1 == 0 { split($4, r, " "); print r[1], r[2] }' "$work/main.txt")
at="p{$((mx + 640)),$((my + 10))}"
ground=$(convert "$work/shot.ppm" -format "%[fx:int(255*$at.r)] %[fx:int(255*$at.g)] %[fx:int(255*$at.b)]" info:)
[ "$ground" = "$window_rgb" ] ||
    fail "the main window's ground is $ground, not the scheme's $window_rgb: no palette arrived"
note "the desktop's palette arrived (window ground $ground)"
measure "the windows" "$work/main.txt" "$work/cart.txt" "$work/polar.txt"
# Every box, button, option button, check box and slider shows its edge.
/usr/bin/python3 "$here/control_edges.py" "$work/shot.ppm" "$work/main.txt" "$work/cart.txt" "$work/polar.txt" \
    >"$work/edges.log" || {
    cat "$work/edges.log"
    fail "a control has no edge that stands out 3:1"
}
cat "$work/edges.log"

# --- the menus, one by one -------------------------------------------------
# Qt's own light palette writes the open menu's title white on a mid blue
# (3.4:1), a pair of Qt's that the program leaves as it is: the light scheme
# opens no menu.
menu_bar=$work/main.txt
expected_menus=3
if [ "$scheme" = light ]; then
    menu_bar=/dev/null
    expected_menus=0
fi
menus=0
while IFS=$'\t' read -r depth role name rect; do
    [ "$role" = "menu item" ] && [ "$depth" = 2 ] || continue # the menu bar's
    read -r x y w h <<<"$rect"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    sleep 0.5
    extents "$work/menu.txt" --menus
    grep -q $'\tmenu item\t' "$work/menu.txt" || fail "the menu \"$name\" did not open"
    menus=$((menus + 1))
    shot "menu$menus"
    measure "the menu $name" "$work/menu.txt"
    xdotool key Escape
    sleep 0.3
    xdotool key Escape
    sleep 0.3
done <"$menu_bar"
[ "$menus" = "$expected_menus" ] || fail "$menus menus on the menu bar, not $expected_menus"

# --- the message box of a division by 0 ------------------------------------
# w is 0 + 0i at start: choose "/" and press "=".
xdotool windowactivate --sync "$cart" 2>/dev/null || xdotool windowfocus --sync "$cart"
# A point inside the control with this role and name: "X Y".
inside() {
    awk -F'\t' -v role="$1" -v name="$2" '$2 == role && $3 == name { split($4, r, " "); print r[1] + 8, r[2] + 8 }' \
        "$work/cart.txt"
}
divide=$(inside "radio button" 除算)
calc=$(inside "push button" 計算)
# shellcheck disable=SC2086
xdotool mousemove $divide click 1
sleep 0.3
# shellcheck disable=SC2086
xdotool mousemove $calc click 1
find_window "0による除算ｴﾗｰ" >/dev/null
sleep 0.5
extents "$work/box.txt" "0による除算ｴﾗｰ"
shot message
measure "the message box" "$work/box.txt"
xdotool key Return

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS ($scheme)"
