#!/usr/bin/env bash
# End-to-end test of the real program in a real X server.
#
#   run_e2e.sh TAVRELO OUTDIR MODE
#
# TAVRELO is the program, OUTDIR receives the screenshots (e2e-MODE-*.png) and
# the program's output, MODE is "nowm" (a bare X server: nothing activates a
# window unless the program does), "openbox" (a window manager that maps,
# decorates and activates windows in its own time) or "small" (openbox on a
# 1280 × 1024 screen with the program at a scale of 2, too small for the
# places the layout gives the windows), "panel" (openbox beside a
# 100-pixel panel on the left that reserves its strip of the screen; the
# panel is the program in $TAVRELO_DOCK_PANEL) or "xfwm4" (xfwm4, whose
# frames have a bottom border, on a 1024 × 640 screen beside a 60-pixel
# panel at the bottom, where the group must move up to fit) or "monitors"
# (openbox on two monitors side by side, made with xrandr --setmonitor, a
# 300-pixel panel on the left of the first: Qt leaves the panel out of no
# screen's available area there, the program reads the work area itself)
# or "stealing_xfwm4" and "stealing_openbox" (xfwm4 with its focus-stealing
# prevention switched on, and openbox, which has it by default: started as
# a launcher starts it, with a startup id older than the user's last click
# in another program, the program leaves the focus there, and the user's
# click on Command2 then brings the Cartesian window up with it; started
# with a newer id, or none, the Cartesian window takes the focus).
#
# It starts Xvfb on a free display, runs the program, checks that the three
# windows appear with their captions and client sizes and the Cartesian one
# in front with the focus, checks the plane's axes and ticks on a
# screenshot, types a calculation into the Cartesian window and presses "=",
# checks the result on the plane and in the result labels and that a screen
# reader listening on the accessibility bus hears it, types on while the next
# animation plays and checks that no key was lost, taps Return under a
# screen reader's keystroke listener (every tap presses once, on "=" and on
# a message box's OK), copies the result, clicks
# a character where a resting box drew it and types there, hovers over a box
# of 32,767 digits for a tooltip that must lie on the screen, then
# clicks "終  了" and expects the process to end with status 0; on the
# bare server it first closes the Cartesian window with Ctrl+W and expects
# the focus in the main window. In "small" mode it checks instead that every
# window, frame included, lies on the screen; in "panel" mode that the
# windows keep the layout's places relative to each other, the input
# windows do not overlap and every window lies in the work area, and so in
# "xfwm4" mode. In "nowm" and "openbox" mode the program is started as a
# launcher starts it, with a startup notification id (DESKTOP_STARTUP_ID):
# the Cartesian window must carry the id, and the message that ends the
# launch's feedback must come, on the bare server after both input windows
# are mapped (a listener on the root window, $TAVRELO_STARTUP_LISTENER,
# reports both). Every wait is bounded; a missing tool fails the test.
#
# It runs itself in a D-Bus session of its own (dbus-run-session), where the
# accessibility bus starts on demand, with a runtime folder of its own: the
# accessibility bus puts its socket there, and without one every run on the
# machine would share ~/.cache/at-spi/bus, so that a run ending (its bus
# removing the socket) cuts off a run that goes on.
set -euo pipefail

# shellcheck source=own_session.sh
source "$(dirname "$0")/own_session.sh"

if [ $# -ne 3 ]; then
    echo "usage: $0 TAVRELO OUTDIR nowm|openbox|small|panel|xfwm4|monitors|stealing_xfwm4|stealing_openbox" >&2
    exit 2
fi
tavrelo=$1
outdir=$2
mode=$3
case "$mode" in nowm | openbox | small | panel | xfwm4 | monitors | stealing_xfwm4 | stealing_openbox) ;; *) echo "unknown mode: $mode" >&2; exit 2 ;; esac
# The window manager of each mode.
wm=openbox
[ "$mode" = nowm ] && wm=""
[ "$mode" = xfwm4 ] || [ "$mode" = stealing_xfwm4 ] && wm=xfwm4
stealing=""
case "$mode" in stealing_*) stealing=1 ;; esac

fail() {
    echo "FAIL ($mode): $*" >&2
    exit 1
}
# Progress as it goes, with the seconds since the start (ctest -V shows it).
note() { echo "[$mode +${SECONDS}s] $*"; }

tools=(Xvfb xdotool xwininfo xprop import convert timeout xclip)
[ -n "$wm" ] && tools+=("$wm")
[ "$mode" = monitors ] && tools+=(xrandr)
[ -n "$stealing" ] && tools+=(xmessage xev)
[ "$mode" = stealing_xfwm4 ] && tools+=(xfconf-query dbus-update-activation-environment)
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
need_tools "${tools[@]}"
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"
mkdir -p "$outdir"

# Logical sizes of the client areas (twips / 15).
readonly MAIN_W=655 MAIN_H=478 CART_W=164 CART_H=173 POLAR_W=242 POLAR_H=173
# The plane's image inside the main window's client area: the view at 4, 4
# with a 2-pixel frame, 463 pixels square, spanning -11..11 at field size 10.
readonly PLANE_X=6 PLANE_Y=6 PLANE_SIZE=463
# Controls, logical pixels relative to their window's client area (centres).
readonly EXIT_X=586 EXIT_Y=428        # Command1 "終  了"
readonly COMMAND2_X=564 COMMAND2_Y=40  # Command2 "直交形式による入力"
readonly CALC_X=60 CALC_Y=126         # CartesianWindow CalcButton "="
readonly RESULT_X=8 RESULT_Y=148 RESULT_W=47 RESULT_H=17   # CartesianWindow RealResult
readonly REALBOX0_X=30 REALBOX0_Y=18  # CartesianWindow RealBox(0), towards its right end

work=$(mktemp -d)
xvfb_pid="" wm_pid="" app_pid="" listener_pid="" panel_pid="" startup_pid="" keys_pid="" other_pids=""
cleanup() {
    # shellcheck disable=SC2086 # a list of ids
    stop_processes "$app_pid" "$keys_pid" "$listener_pid" "$startup_pid" $other_pids "$panel_pid" "$wm_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# --- X server on a free display -----------------------------------------
SCREEN_W=1280 SCREEN_H=1024
[ "$mode" = xfwm4 ] && SCREEN_W=1024 SCREEN_H=640
[ "$mode" = monitors ] && SCREEN_W=2560
readonly SCREEN_W SCREEN_H
# With auto-repeat on (the "r" option), as on a desktop: a held key repeats.
start_xvfb -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -noreset r
export DISPLAY=$display
note "X server on $DISPLAY"
if [ "$mode" = monitors ]; then
    xrandr --setmonitor tavrelo-left 1280/338x1024/270+0+0 none &&
        xrandr --setmonitor tavrelo-right 1280/338x1024/270+1280+0 none ||
        fail "xrandr could not make two monitors"
    note "two monitors: $(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';')"
fi

if [ -n "$wm" ]; then
    case "$wm" in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    xfwm4)
        if [ -n "$stealing" ]; then
            # xfwm4 reads its settings from xfconfd, started on demand by
            # this D-Bus session; its files go to this run's folder.
            dbus-update-activation-environment XDG_CONFIG_HOME="$work/config"
            xfconf-query -c xfwm4 -p /general/prevent_focus_stealing -n -t bool -s true ||
                fail "xfconf could not switch on xfwm4's focus-stealing prevention"
        fi
        xfwm4 --compositor=off >"$work/wm.log" 2>&1 &
        ;;
    esac
    wm_pid=$!
    await_window_manager "$wm"
    note "$wm running"
fi

# --- a panel on the left, or at the bottom ------------------------------------
# Its edge and size, and the work area that leaves out its strip.
panel=()
case "$mode" in
panel) panel=(left 100) area="100, 0, $((SCREEN_W - 100)), $SCREEN_H" ;;
xfwm4) panel=(bottom 60) area="0, 0, $SCREEN_W, $((SCREEN_H - 60))" ;;
monitors) panel=(left 300) area="300, 0, $((SCREEN_W - 300)), $SCREEN_H" ;;
esac
if [ ${#panel[@]} -gt 0 ]; then
    [ -x "${TAVRELO_DOCK_PANEL:-}" ] || fail "no panel program in TAVRELO_DOCK_PANEL"
    # A window manager busy with its own start can miss a dock mapped at
    # that moment (seen once in a few dozen runs under load): a panel whose
    # strip is not left out within 10 s is mapped once more.
    for _ in 1 2; do
        if [ -n "$panel_pid" ]; then
            kill "$panel_pid" 2>/dev/null || true
            wait "$panel_pid" 2>/dev/null || true
        fi
        "$TAVRELO_DOCK_PANEL" "${panel[@]}" >"$work/panel.log" 2>&1 &
        panel_pid=$!
        for _ in $(seq 100); do
            xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $area\b" && break 2
            sleep 0.1
        done
    done
    xprop -root _NET_WORKAREA | grep -q "= $area\b" ||
        fail "the work area does not leave out the panel: $(xprop -root _NET_WORKAREA) $(cat "$work/panel.log")"
    note "a ${panel[1]}-pixel panel at the ${panel[0]} edge, work area $area"
fi

# --- another program the user works in ------------------------------------------
# In the "stealing" modes, a window of another program that the user clicks
# before and between the launches, and the X server's clock, read from a
# property change on the root window as xev reports it.
other="" launch_time=0
if [ -n "$stealing" ]; then
    [ -x "${TAVRELO_STARTUP_LISTENER:-}" ] || fail "no launcher's messages without TAVRELO_STARTUP_LISTENER"
    xev -root -event property >"$work/xev.log" 2>&1 &
    other_pids=$!
    xmessage -geometry 300x80+900+80 "another program" >/dev/null 2>&1 &
    other_pids+=" $!"
    other=$(timeout 20 xdotool search --sync --onlyvisible --name '^xmessage$' 2>/dev/null | head -n1) || true
    [ -n "$other" ] || fail "the other program's window did not appear within 20 s"
fi
server_time() {
    local before
    before=$(grep -c '(_TAVRELO_E2E_NOW)' "$work/xev.log" || true)
    xprop -root -f _TAVRELO_E2E_NOW 32c -set _TAVRELO_E2E_NOW "$RANDOM"
    for _ in $(seq 50); do
        [ "$(grep -c '(_TAVRELO_E2E_NOW)' "$work/xev.log" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    grep '(_TAVRELO_E2E_NOW)' "$work/xev.log" | tail -n1 | sed -n 's/.*time \([0-9]*\),.*/\1/p'
}
# A click in the other program, which then keeps the focus. Toolkit
# programs note each action's time in _NET_WM_USER_TIME, which a window
# manager may judge a new window against; xmessage (plain Xt) does not, so
# the test does.
click_other() {
    local now
    # (Without --sync, which would wait for a move where the pointer is
    # already there from the click before.)
    xdotool mousemove --window "$other" 150 40 click 1
    now=$(server_time)
    [ -n "$now" ] || fail "no server time from xev: $(tail -n 3 "$work/xev.log")"
    xprop -id "$other" -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME "$now"
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$other" ] && return 0
        sleep 0.1
    done
    fail "the other program did not take the focus when clicked"
}
# A launcher announces each launch before it starts the program, with the
# time its id carries.
announce() { "$TAVRELO_STARTUP_LISTENER" announce "$1" "${1##*_TIME}"; }
if [ -n "$stealing" ]; then
    click_other
    # Ten seconds before the click, well before it.
    launch_time=$(($(server_time) - 10000))
    note "the user clicked another program; launching with a time ten seconds older"
fi

# --- a launcher's ears ------------------------------------------------------------
# The startup notification id the program is started with, and the
# listener that reports the windows mapped and the messages on the root
# window.
readonly LAUNCH_ID="tavrelo-e2e-$$_TIME$launch_time"
[ -n "$stealing" ] && announce "$LAUNCH_ID"
if [ "$mode" = nowm ] || [ "$mode" = openbox ]; then
    [ -x "${TAVRELO_STARTUP_LISTENER:-}" ] || fail "no startup listener in TAVRELO_STARTUP_LISTENER"
    "$TAVRELO_STARTUP_LISTENER" >"$work/startup.log" 2>&1 &
    startup_pid=$!
    for _ in $(seq 100); do
        grep -q '^ready' "$work/startup.log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^ready' "$work/startup.log" || fail "the startup listener was not ready within 10 s"
fi

# --- the program ---------------------------------------------------------
relax_sanitizer_for_x
scale=1
[ "$mode" = small ] && scale=2
if [ "$mode" != small ] && [ "$mode" != panel ] && [ "$mode" != monitors ] && [ -z "$stealing" ]; then
    # A screen reader's ears: the accessibility bus of this D-Bus session.
    start_atspi_listener "$work/atspi.log"
fi
# Qt speaks to the accessibility bus when a screen reader has switched it on;
# the variable stands for that switch. Under the sanitizers the memory
# errors are checked here, the leaks by the window tests: Qt's accessibility
# bridge holds a copy of each key event until the bus answers, and drops the
# copies still waiting when the program ends (after Ctrl+Q, say).
leaks=()
[ -n "${ASAN_OPTIONS:-}" ] && leaks=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "${leaks[@]}" DESKTOP_STARTUP_ID="$LAUNCH_ID" "$tavrelo" >"$outdir/e2e-$mode.log" 2>&1 &
app_pid=$!

shot() { import -window root "$outdir/e2e-$mode-$1.png"; }

main=$(find_window Tavrelo)
cart=$(find_window 直交形式)
polar=$(find_window 極形式)
note "windows: main $main, Cartesian $cart, polar $polar"

# x y width height of a window's inside (its client area), screen pixels.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
# The frame a window manager put around a window: left right top bottom.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' | tr ',' ' '
}

if [ -n "$stealing" ]; then
    # The name of the active window, once it has been NAME for a second
    # (the window manager decides as each window is mapped), or whatever
    # it is after 5 s.
    settled_front() {
        local name="" held=0
        for _ in $(seq 50); do
            name=$(xdotool getwindowname "$(xdotool getactivewindow 2>/dev/null)" 2>/dev/null || true)
            if [ "$name" = "$1" ]; then held=$((held + 1)); else held=0; fi
            [ "$held" -ge 10 ] && break
            sleep 0.1
        done
        echo "$name"
    }
    end_program() {
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
        for _ in $(seq 50); do
            xdotool search --onlyvisible --name '^直交形式$' >/dev/null 2>&1 || return 0
            sleep 0.1
        done
        fail "the program's windows stayed after it ended"
    }
    front=$(settled_front xmessage)
    [ "$front" = xmessage ] ||
        fail "launched with a time older than the click in another program, \"$front\" took the focus"
    note "a launch older than the user's last click left the focus in the other program"
    # The user's own click then brings the Cartesian window up with it.
    read -r main_x main_y _ main_h < <(geometry "$main")
    xdotool mousemove --sync "$((main_x + COMMAND2_X))" "$((main_y + main_h - MAIN_H + COMMAND2_Y))" click 1
    front=$(settled_front 直交形式)
    [ "$front" = 直交形式 ] || fail "a click on Command2 left \"$front\" in front, not the Cartesian window"
    note "a click on Command2 brought the Cartesian window up with the focus"
    end_program
    # A newer launch (the user clicked a launcher after the other program),
    # and a launch without an id (from a terminal), take the focus.
    for launch in newer none; do
        click_other
        id=""
        if [ "$launch" = newer ]; then
            id="tavrelo-e2e-$$-newer_TIME$(server_time)"
            announce "$id"
        fi
        env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "${leaks[@]}" ${id:+DESKTOP_STARTUP_ID="$id"} "$tavrelo" \
            >>"$outdir/e2e-$mode.log" 2>&1 &
        app_pid=$!
        find_window 直交形式 >/dev/null
        front=$(settled_front 直交形式)
        [ "$front" = 直交形式 ] || fail "launched with ${id:-no id}, the Cartesian window did not take the focus (front: \"$front\")"
        note "a launch with ${id:-no id} gave the Cartesian window the focus"
        end_program
    done
    echo "PASS ($mode)"
    exit 0
fi

if [ "$mode" = small ]; then
    sleep 1 # the windows are refitted once their frames are known
    shot small
    for id in "$main" "$cart" "$polar"; do
        read -r x y w h < <(geometry "$id")
        read -r left right top bottom < <(frame_extents "$id")
        [ -n "${bottom:-}" ] || fail "no frame extents for window $(xdotool getwindowname "$id")"
        fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
        note "$(xdotool getwindowname "$id"): frame ${fw}x${fh}+${fx}+${fy} on ${SCREEN_W}x${SCREEN_H}"
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "$(xdotool getwindowname "$id") starts off the screen at $fx,$fy"
        # A window larger than the screen keeps its top-left corner on it.
        if [ "$fw" -le "$SCREEN_W" ] && [ "$((fx + fw))" -gt "$SCREEN_W" ]; then
            fail "$(xdotool getwindowname "$id") ends at x = $((fx + fw)), beyond the screen"
        fi
        if [ "$fh" -le "$SCREEN_H" ] && [ "$((fy + fh))" -gt "$SCREEN_H" ]; then
            fail "$(xdotool getwindowname "$id") ends at y = $((fy + fh)), below the screen"
        fi
    done
    note "every window lies on the screen"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "PASS ($mode)"
    exit 0
fi

if [ "$mode" = panel ] || [ "$mode" = xfwm4 ] || [ "$mode" = monitors ]; then
    sleep 1 # the windows are refitted once their frames are known
    shot arranged
    # The work area of the first desktop (one x, y, width, height each).
    read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ' ' | tr ',' ' ' | cut -d' ' -f1-4)
    # Each window's client area and frame: "x y" and "x y w h".
    declare -A client frame
    for id in "$main" "$cart" "$polar"; do
        read -r x y w h < <(geometry "$id")
        read -r left right top bottom < <(frame_extents "$id")
        [ -n "${bottom:-}" ] || fail "no frame extents for window $(xdotool getwindowname "$id")"
        client[$id]="$x $y"
        frame[$id]="$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
        read -r fx fy fw fh <<<"${frame[$id]}"
        note "$(xdotool getwindowname "$id"): frame ${fw}x${fh}+${fx}+${fy} in the work area ${area_w}x${area_h}+${area_x}+${area_y}"
        [ "$fx" -ge "$area_x" ] && [ "$fy" -ge "$area_y" ] &&
            [ "$((fx + fw))" -le "$((area_x + area_w))" ] && [ "$((fy + fh))" -le "$((area_y + area_h))" ] ||
            fail "$(xdotool getwindowname "$id") does not lie in the work area"
    done
    # The layout's client areas: the main window's (below its menu bar) at
    # 122, 112, the Cartesian window's at 72, 421, the polar window's at
    # 245, 421. The main window's inside holds the menu bar as well.
    read -r mx my _ main_h < <(geometry "$main")
    my=$((my + main_h - MAIN_H))
    read -r cx cy <<<"${client[$cart]}"
    read -r px py <<<"${client[$polar]}"
    [ "$((cx - mx)) $((cy - my))" = "-50 309" ] ||
        fail "the Cartesian window lies at $((cx - mx)), $((cy - my)) from the main window's client area, not -50, 309"
    [ "$((px - mx)) $((py - my))" = "123 309" ] ||
        fail "the polar window lies at $((px - mx)), $((py - my)) from the main window's client area, not 123, 309"
    # Neither input window's frame covers the other's client area. (The
    # layout leaves 9 pixels between them: xfwm4's 5-pixel borders meet.)
    covers() { # frame "x y w h", client "x y w h"
        local fx fy fw fh x y w h
        read -r fx fy fw fh <<<"$1"
        read -r x y w h <<<"$2"
        [ "$fx" -lt "$((x + w))" ] && [ "$x" -lt "$((fx + fw))" ] && [ "$fy" -lt "$((y + h))" ] && [ "$y" -lt "$((fy + fh))" ]
    }
    covers "${frame[$cart]}" "${client[$polar]} $POLAR_W $POLAR_H" && fail "the Cartesian window's frame covers the polar window"
    covers "${frame[$polar]}" "${client[$cart]} $CART_W $CART_H" && fail "the polar window's frame covers the Cartesian window"
    note "the windows keep the layout's arrangement in the work area"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "PASS ($mode)"
    exit 0
fi

read -r main_x main_y main_w main_h < <(geometry "$main")
read -r cart_x cart_y cart_w cart_h < <(geometry "$cart")
read -r polar_x polar_y polar_w polar_h < <(geometry "$polar")
note "main ${main_w}x${main_h}+${main_x}+${main_y}, Cartesian ${cart_w}x${cart_h}, polar ${polar_w}x${polar_h}"

# The main window's inside holds the menu bar above the client area.
menu_h=$((main_h - MAIN_H))
[ "$main_w" -eq "$MAIN_W" ] || fail "main window is $main_w wide, expected $MAIN_W"
[ "$menu_h" -ge 12 ] && [ "$menu_h" -le 48 ] || fail "main window is $main_h high: no room for a menu bar over a $MAIN_H client area"
[ "$cart_w" -eq "$CART_W" ] && [ "$cart_h" -eq "$CART_H" ] || fail "Cartesian window is ${cart_w}x${cart_h}, expected ${CART_W}x${CART_H}"
[ "$polar_w" -eq "$POLAR_W" ] && [ "$polar_h" -eq "$POLAR_H" ] || fail "polar window is ${polar_w}x${polar_h}, expected ${POLAR_W}x${POLAR_H}"
client_x=$main_x
client_y=$((main_y + menu_h))

# The window with the keyboard: the window manager's active window where one
# runs, the X input focus otherwise (then there is no _NET_ACTIVE_WINDOW).
front_window_name() {
    local id
    if [ "$mode" != nowm ]; then
        id=$(xdotool getactivewindow 2>/dev/null) || return 0
    else
        id=$(xdotool getwindowfocus 2>/dev/null) || return 0
    fi
    xdotool getwindowname "$id" 2>/dev/null || true
}
front=""
for _ in $(seq 50); do
    front=$(front_window_name)
    [ "$front" = 直交形式 ] && break
    sleep 0.1
done
[ "$front" = 直交形式 ] || fail "the Cartesian window is not in front with the focus (front: \"$front\")"
note "Cartesian window in front"

# --- the launch -------------------------------------------------------------
# The Cartesian window carries the launch's id, and one message ends the
# launch's feedback, on the bare server after both input windows are mapped.
startup_id=$(xprop -id "$cart" _NET_STARTUP_ID | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
[ "$startup_id" = "$LAUNCH_ID" ] || fail "the Cartesian window carries the startup id \"$startup_id\", not $LAUNCH_ID"
for _ in $(seq 50); do
    grep -q '^message remove: ' "$work/startup.log" && break
    sleep 0.1
done
removals=$(grep -c "^message remove: ID=\"$LAUNCH_ID\"\$" "$work/startup.log" || true)
[ "$removals" -eq 1 ] ||
    fail "expected one message ending the launch, heard $removals: $(grep '^message' "$work/startup.log" | tr '\n' '|')"
if [ "$mode" = nowm ]; then
    line_of() { grep -n -m1 "^$1\$" "$work/startup.log" | cut -d: -f1; }
    removed_at=$(line_of "message remove: ID=\"$LAUNCH_ID\"")
    for id in "$cart" "$polar"; do
        mapped_at=$(line_of "map $(printf '0x%x' "$id")")
        [ -n "$mapped_at" ] && [ "$mapped_at" -lt "$removed_at" ] ||
            fail "the launch ended before window $(xdotool getwindowname "$id") was mapped: $(tr '\n' '|' <"$work/startup.log")"
    done
fi
note "the Cartesian window carries the launch's id, and the launch ended once the windows were shown"
sleep 0.5 # let the last expose paint before the screenshot

# --- pixels --------------------------------------------------------------
# "r g b" of the pixel x y of a screenshot.
pixel() {
    convert "$outdir/e2e-$mode-$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r+0.5)] %[fx:int(255*p{'"$2,$3"'}.g+0.5)] %[fx:int(255*p{'"$2,$3"'}.b+0.5)]\n' info:
}
# The pixels of a rectangle as lines "x y r g b".
pixels() {
    convert "$outdir/e2e-$mode-$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3 \4 \5/p'
}
is_dark() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r + g + b < 200) }'; }
is_white() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 240 && g > 240 && b > 240) }'; }
# Whether screenshot NAME shows the red of a result segment within a pixel
# of (X, Y).
shows_result_at() {
    pixels "$1" "$(($2 - 1))" "$(($3 - 1))" 3 3 | awk '$3 > 200 && $4 < 110 && $5 < 110 { ok = 1 } END { exit !ok }'
}
# Takes screenshot NAME every quarter second until it shows a result
# segment at (X, Y); false when 15 s pass without one.
wait_for_result_at() {
    local _
    for _ in $(seq 60); do
        sleep 0.25
        shot "$1"
        shows_result_at "$1" "$2" "$3" && return 0
    done
    return 1
}
# How many times a screen reader has been told that a notification shows.
notifications() { grep -c -P '^object:state-changed:showing\tnotification\t.*\t1$' "$work/atspi.log" || true; }
# Clicks RealBox(0) of the Cartesian window and types $1 over what it holds.
retype_realbox0() {
    xdotool mousemove --sync "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
}

shot start
plane_x=$((client_x + PLANE_X))
plane_y=$((client_y + PLANE_Y))

# The axes: the one dark pixel row of a column between two ticks is the real
# axis, the one dark pixel column of a row between two ticks the imaginary
# axis; both lie at the plane's centre.
axis_row=$(pixels start "$((plane_x + 31))" "$plane_y" 1 "$PLANE_SIZE" |
    awk '$3 + $4 + $5 < 200 { print $2; n++ } END { if (n != 1) exit 1 }') ||
    fail "expected exactly one dark pixel (the real axis) in the plane's column 31"
axis_col=$(pixels start "$plane_x" "$((plane_y + 31))" "$PLANE_SIZE" 1 |
    awk '$3 + $4 + $5 < 200 { print $1; n++ } END { if (n != 1) exit 1 }') ||
    fail "expected exactly one dark pixel (the imaginary axis) in the plane's row 31"
centre=$((PLANE_SIZE / 2))
[ "$((axis_row - centre))" -ge -1 ] && [ "$((axis_row - centre))" -le 1 ] || fail "real axis at row $axis_row, not at the centre $centre"
[ "$((axis_col - centre))" -ge -1 ] && [ "$((axis_col - centre))" -le 1 ] || fail "imaginary axis at column $axis_col, not at the centre $centre"
read -r r g b < <(pixel start "$((plane_x + axis_col))" "$((plane_y + 60))")
is_dark "$r" "$g" "$b" || fail "imaginary axis pixel is $r,$g,$b, not black"
read -r r g b < <(pixel start "$((plane_x + axis_col + 6))" "$((plane_y + 60))")
is_white "$r" "$g" "$b" || fail "beside the imaginary axis the plane is $r,$g,$b, not white"
# Ticks: 21 short marks across the real axis at field size 10, counted as
# dark runs one pixel below it (the imaginary axis is the mark at 0).
ticks=$(pixels start "$plane_x" "$((plane_y + axis_row + 1))" "$PLANE_SIZE" 1 |
    awk '{ dark = ($3 + $4 + $5 < 200) } dark && !was { n++ } { was = dark } END { print n + 0 }')
[ "$ticks" -eq 21 ] || fail "counted $ticks ticks on the real axis, expected 21"
note "axes at the centre, 21 ticks"

# The Cartesian window lies over the lower left of the plane: a point of its
# background that lies over the plane must not show the plane's white.
read -r r g b < <(pixel start "$((cart_x + 150))" "$((cart_y + 100))")
is_white "$r" "$g" "$b" && fail "the Cartesian window is not above the main window"

# --- a calculation -------------------------------------------------------
# The caret is in RealBox(0); Tab moves on and selects the next box's text:
# RealBox(0), ImBox(0), the operator group, RealBox(1), ImBox(1).
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 3
xdotool key Tab
xdotool type --delay 30 4
xdotool key Tab Tab
xdotool type --delay 30 1
xdotool key Tab
xdotool type --delay 30 2
sleep 0.3
shot typed

# Nothing has been announced yet: starting, and showing the windows, is no
# result.
[ "$(notifications)" -eq 0 ] ||
    fail "a screen reader was told of a notification before any result: $(grep notification "$work/atspi.log" | head -n 5)"
xdotool mousemove --sync "$((cart_x + CALC_X))" "$((cart_y + CALC_Y))" click 1
# z = 3 + 4i, w = 1 + 2i, "+": the result 4 + 6i is drawn in red from the
# origin; its midpoint (2, 3) is 42 right of and 63 pixels above the origin
# (21 pixels a unit at field size 10). Wait for it while the animation runs.
mid_x=$((plane_x + axis_col + 42))
mid_y=$((plane_y + axis_row - 63))
wait_for_result_at result "$mid_x" "$mid_y" ||
    fail "no red result segment through (2, 3) on the plane within 15 s"
sleep 0.5 # the last frame and the labels
shot result
# RealResult shows 4.00 in red: much wider red text than the "0" it started with.
red_width=$(pixels result "$((cart_x + RESULT_X))" "$((cart_y + RESULT_Y))" "$RESULT_W" "$RESULT_H" |
    awk '$3 > 180 && $4 < 90 && $5 < 90 { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
         END { print (min == "" ? 0 : max - min + 1) }')
[ "$red_width" -ge 16 ] || fail "RealResult's red text is $red_width pixels wide: not 4.00"
note "result drawn and shown"

# --- what a screen reader hears -------------------------------------------
# A notification that shows itself with the result as its name, spoken
# wherever the focus is.
heard=""
# The bus relays the event in its own time, later still on a busy machine.
for _ in $(seq 150); do
    heard=$(grep -P '^object:state-changed:showing\tnotification\t4\.00 \+ 6\.00i\t1$' "$work/atspi.log" || true)
    [ -n "$heard" ] && break
    sleep 0.1
done
[ -n "$heard" ] || fail "no AT-SPI notification with the result 4.00 + 6.00i; heard: $(tail -n 20 "$work/atspi.log")"
note "a screen reader hears \"4.00 + 6.00i\""

# Reads the clipboard into $clipboard until it equals $2 (with "=") or
# matches the regular expression $2 (with "~"), for 2 s at most.
clipboard_until() {
    clipboard=""
    local _
    for _ in $(seq 20); do
        clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
        if [ "$1" = "~" ]; then
            [[ $clipboard =~ $2 ]] && return
        else
            [ "$clipboard" = "$2" ] && return
        fi
        sleep 0.1
    done
}

# --- keys during an animation ---------------------------------------------
# RealBox(0) holds 4, Return starts "=" and its 1.5 s animation, and what is
# typed during it and after it all arrives, in order.
retype_realbox0 4
xdotool key Return
xdotool type --delay 20 12345
sleep 2
xdotool type --delay 20 678
xdotool key --clearmodifiers ctrl+a ctrl+c
clipboard_until = 412345678
typed=$clipboard
[ "$typed" = 412345678 ] || fail "the box reads \"$typed\" after typing during and after an animation, not 412345678"
note "every key typed during the animation arrived"

# --- the result as one line -------------------------------------------------
# Ctrl+Shift+C, then the clipboard once it holds the expected line (or
# whatever it holds after 2 s), in $copied.
copy_result() {
    xdotool key --clearmodifiers ctrl+shift+c
    clipboard_until = "$1"
    copied=$clipboard
}
# z = 4 + 4i and w = 1 + 2i were added by that "=". The copied line has no
# blank inside the number (a screen reader hears "5.00 + 6.00i").
copy_result "5.00+6.00i"
[ "$copied" = "5.00+6.00i" ] || fail "Ctrl+Shift+C copied \"$copied\", not \"5.00+6.00i\""
note "the result copies as one line"

# --- touches during an animation ------------------------------------------
# Shift alone, and a click on the plane (as made to bring the main window to
# the front), leave the animation playing: right after them the plane shows
# no result yet, and the result comes when the animation has run its course.
# For room, the speed slider goes to its slow end first (a middle click sets
# a slider where it is clicked): 170 frames, near 3 s. Command2 brings the
# Cartesian window back in front.
readonly SLIDER_X=504 SLIDER_Y=232 SLIDER_W=127 # SpeedSlider: left edge, middle height, width
xdotool mousemove --sync "$((client_x + SLIDER_X + 2))" "$((client_y + SLIDER_Y))" click 2
xdotool mousemove --sync "$((client_x + COMMAND2_X))" "$((client_y + COMMAND2_Y))" click 1
sleep 0.5
retype_realbox0 4
sleep 0.3
xdotool key Return
xdotool key shift
xdotool mousemove --sync "$((plane_x + 400))" "$((plane_y + 60))" click 1
shot touched
# z = 4 + 4i, w = 1 + 2i: the result 5 + 6i, whose red segment passes (2.5, 3).
touch_x=$((plane_x + axis_col + 52))
touch_y=$((plane_y + axis_row - 63))
if shows_result_at touched "$touch_x" "$touch_y"; then
    fail "the result was drawn at once: Shift or the click on the plane ended the animation"
fi
wait_for_result_at touched-end "$touch_x" "$touch_y" ||
    fail "no red result segment through (2.5, 3) within 15 s of the touches"
note "Shift and a click on the plane left the animation playing to its end"

# --- a held key -------------------------------------------------------------
# The server repeats a held key: a 7 held for a second in a box types many.
xdotool mousemove --sync "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" click 1
xdotool key --clearmodifiers ctrl+a
xdotool keydown 7
sleep 1
xdotool keyup 7
xdotool key --clearmodifiers ctrl+a ctrl+c
clipboard_until "~" '^7{5,}$'
held=$clipboard
[[ $held =~ ^7{5,}$ ]] || fail "a 7 held for a second typed \"$held\": the server repeats no key"
note "a held 7 repeats (${#held} of them)"
# A held Return presses "=" once, however often the server repeats it: one
# result is announced, and the animation that press started (near 3 s at the
# slow end of the speed slider) still plays when the key is let go, then
# ends with the result. z = 7 + 4i, w = 1 + 2i: 8 + 6i, through (4, 3).
retype_realbox0 7
sleep 0.3
heard_before=$(notifications)
xdotool keydown Return
sleep 1
xdotool keyup Return
shot held
sum_x=$((plane_x + axis_col + 84))
sum_y=$((plane_y + axis_row - 63))
shows_result_at held "$sum_x" "$sum_y" &&
    fail "the result was drawn when Return was let go: its repeats ended the animation"
wait_for_result_at held-end "$sum_x" "$sum_y" ||
    fail "no red result segment through (4, 3) within 15 s of the held Return"
for _ in $(seq 30); do
    grep -q -P '^object:state-changed:showing\tnotification\t8\.00 \+ 6\.00i\t1$' "$work/atspi.log" && break
    sleep 0.1
done
sleep 0.5 # any later announcement
heard=$(($(notifications) - heard_before))
[ "$heard" -eq 1 ] ||
    fail "a held Return was announced $heard times, not once: $(grep notification "$work/atspi.log" | tail -n 5)"
note "a held Return pressed \"=\" once and its animation played to its end"
xdotool mousemove --sync "$((client_x + SLIDER_X + SLIDER_W / 2))" "$((client_y + SLIDER_Y))" click 2

# --- taps while a screen reader listens for keys -----------------------------
# A keystroke listener registered on the bus, as a screen reader registers
# one: Qt's accessibility bridge then hands every key press and release to
# the bus before the program acts on it, and puts its key filter in again.
# Each instant tap (press and release in the same millisecond, as
# xdotool sends them) presses "=" once: 20 taps, 20 results announced; two
# taps 2 ms apart, two; and on a message box's OK, 20 taps close the box 20
# times (each next tap brings it back from the box it left selected); a
# Return held at three repeat rates brings it up once.
if [ -n "$listener_pid" ]; then
    /usr/bin/python3 "$(dirname "$0")/atspi_keys.py" >"$work/keys.log" 2>"$work/keys.err" &
    keys_pid=$!
    for _ in $(seq 100); do
        grep -q '^ready' "$work/keys.log" 2>/dev/null && break
        kill -0 "$keys_pid" 2>/dev/null || fail "the keystroke listener did not start: $(cat "$work/keys.err")"
        sleep 0.1
    done
    grep -q '^ready' "$work/keys.log" || fail "the keystroke listener was not ready within 10 s"
    sleep 0.5 # the bridge hears of the listener
    # The focus on "=": a click on it, whose own result comes first, once
    # the Cartesian window is back above the main window clicked last.
    xdotool windowactivate --sync "$cart" 2>/dev/null || { xdotool windowraise "$cart" && xdotool windowfocus --sync "$cart"; }
    sleep 0.3
    xdotool mousemove --sync "$((cart_x + CALC_X))" "$((cart_y + CALC_Y))" click 1
    sleep 0.5
    # Waits up to 20 s for `count` more announcements than `before`, then
    # for any more; fails unless there are exactly `count`.
    expect_announced() {
        local before=$1 count=$2 what=$3 heard
        for _ in $(seq 200); do
            [ $(($(notifications) - before)) -ge "$count" ] && break
            sleep 0.1
        done
        sleep 1
        heard=$(($(notifications) - before))
        [ "$heard" -eq "$count" ] || fail "$what: $heard results announced, not $count; the listener heard $(grep -c "" "$work/keys.log") key events; last said: $(grep notification "$work/atspi.log" | tail -n 2)"
        note "$what: $heard results announced"
    }
    before=$(notifications)
    xdotool key --delay 100 $(printf 'Return %.0s' $(seq 20))
    expect_announced "$before" 20 "20 instant Return taps on \"=\""
    before=$(notifications)
    xdotool key --delay 2 Return Return
    expect_announced "$before" 2 "two Return taps 2 ms apart on \"=\""
    grep -q '^press Return' "$work/keys.log" || fail "the keystroke listener heard no Return: $(tail -n 3 "$work/keys.log")"

    # z's real part unreadable: Return in it brings up the message.
    retype_realbox0 x
    sleep 0.3
    boxes() { grep -c -P '^object:state-changed:showing\t[^\t]*\t入力エラー\t1$' "$work/atspi.log" || true; }
    boxes_before=$(boxes)
    for _ in $(seq 20); do
        xdotool key Return
        sleep 0.4
        xdotool key Return
        sleep 0.4
    done
    sleep 0.5
    opened=$(($(boxes) - boxes_before))
    [ "$opened" -eq 20 ] || fail "40 Return taps brought up the message $opened times, not 20"
    xdotool search --onlyvisible --name '^入力エラー$' >/dev/null 2>&1 &&
        fail "after 40 Return taps the message is still shown: a tap on OK was lost"
    note "40 Return taps brought up the message 20 times and closed it 20 times"
    # A held Return brings the message up once and leaves it up, whatever
    # the repeat rate and whatever the activation does between the window
    # and the box; the next tap closes it.
    if command -v xset >/dev/null 2>&1; then
        for rate in "660 25" "200 50" "500 30"; do
            # shellcheck disable=SC2086
            xset r rate $rate
            boxes_before=$(boxes)
            xdotool keydown Return
            sleep 1.5
            xdotool keyup Return
            sleep 0.5
            opened=$(($(boxes) - boxes_before))
            [ "$opened" -eq 1 ] || fail "a Return held at repeat rate $rate brought up the message $opened times, not once"
            xdotool search --onlyvisible --name '^入力エラー$' >/dev/null 2>&1 ||
                fail "a Return held at repeat rate $rate left the message closed"
            xdotool key Return
            sleep 0.5
            xdotool search --onlyvisible --name '^入力エラー$' >/dev/null 2>&1 &&
                fail "after a Return held at repeat rate $rate, a tap left the message up"
            note "a Return held at repeat rate $rate brought up the message once; a tap closed it"
        done
        xset r rate
    else
        note "xset is not installed: the held Return on the message is left out"
    fi
    retype_realbox0 7
    kill "$keys_pid"
    wait "$keys_pid" 2>/dev/null || true
fi

# --- what a screen reader reads in the polar window -------------------------
# Its first row as the accessibility bus gives it: the modulus box, then the
# caption's pieces between the angle box and the label that lie in its gaps,
# "r ( cos θ °+ i sin θ °)", without the blanks that make room for them.
polar_row=$(timeout 20 /usr/bin/python3 "$(dirname "$0")/atspi_read.py" 極形式 2>"$work/atspi_read.err" |
    sed -n '2,7p' | cut -f2 | paste -sd'|') ||
    fail "could not read the polar window on the accessibility bus: $(cat "$work/atspi_read.err")"
case "$polar_row" in
"z の絶対値|( cos|z の偏角（度）|°+ i sin|"*"|°)") ;;
*) fail "a screen reader reads the polar window's first row as \"$polar_row\"" ;;
esac
note "a screen reader reads the polar window's first row in order"

# --- lines that read back, boxes that read from their start -----------------
# (1 + 2i) - (3 + 5i): the copied line, as it is pasted, is one number for
# python3's complex() once "i" is "j". In the operator group, Right
# selects the next operator.
retype_realbox0 1
xdotool key Tab
xdotool type --delay 30 2
xdotool key Tab Right Tab
xdotool type --delay 30 3
xdotool key Tab
xdotool type --delay 30 5
xdotool key Return
sleep 2.5 # the animation of "-"
copy_result "-2.00-3.00i"
[ "$copied" = "-2.00-3.00i" ] || fail "Ctrl+Shift+C copied \"$copied\", not \"-2.00-3.00i\""
python3 -c 'import sys; sys.exit(complex(sys.argv[1].replace("i", "j")) != complex(-2, -3))' \
    "$copied" || fail "python3 does not read \"$copied\" back as -2 - 3i"
note "the copied line \"$copied\" reads back as -2 - 3i"

# z = 12345.678 + 1000i, "↓": rBox(0) holds 12386.11, more than its width
# holds even in the smallest legible size. Where the caret left it at the
# end, the box would show the tail "86.11"; once the focus moves on (Tab in
# the polar window, now in front) it reads from its first character, the
# narrow "1", at its left edge (the cut is marked, the tooltip whole).
readonly SYNC_DOWN_X=540 SYNC_DOWN_Y=338        # MainWindow SyncButton(0) "↓"
readonly RBOX0_X=8 RBOX0_Y=8 RBOX0_W=37 RBOX0_H=21 # PolarWindow rBox(0)
retype_realbox0 12345.678
xdotool key Tab
xdotool type --delay 30 1000
xdotool mousemove --sync "$((client_x + SYNC_DOWN_X))" "$((client_y + SYNC_DOWN_Y))" click 1
for _ in $(seq 50); do
    [ "$(front_window_name)" = 極形式 ] && break
    sleep 0.1
done
[ "$(front_window_name)" = 極形式 ] || fail "the polar window did not come to the front after ↓"
xdotool key Tab
sleep 0.3
shot converted
# The first column of dark ink inside the box's frame, and how many columns
# wide the first run of ink (the first character) is.
read -r first width < <(pixels converted "$((polar_x + RBOX0_X + 2))" "$((polar_y + RBOX0_Y + 2))" \
    "$((RBOX0_W - 4))" "$((RBOX0_H - 4))" |
    awk '$3 + $4 + $5 < 360 { ink[$1] = 1 }
         END { first = -1; for (x = 0; x <= 40; x++) if (x in ink) { first = x; break }
               w = 0; if (first >= 0) for (x = first; x in ink; x++) w++
               print first, w }')
[ "$first" -ge 0 ] && [ "$first" -le 4 ] || fail "rBox(0)'s text starts $first pixels inside its frame, not at its left edge"
[ "$width" -le 3 ] || fail "rBox(0)'s first character is $width pixels wide: not the 1 of 12386.11"
note "rBox(0) reads 12386.11 from its first character at its left edge"

# --- a click where a resting box drew the character ------------------------
# RealBox(0) holds -123.456 and rests (Tab): drawn smaller and cut, from its
# first character. Its blue ink, column by column, falls into runs, one a
# character: "-", "1", "2", ... A click on the first or last ink column of
# the "2" puts the caret before or after it, so the 7 typed then lands there.
readonly REALBOX0_LEFT=8 REALBOX0_TOP=8 REALBOX0_W=33 REALBOX0_H=21 # CartesianWindow RealBox(0)
click_on_the_2() {
    local side=$1 expected=$2 runs x
    retype_realbox0 ""
    xdotool type --delay 30 -- -123.456
    xdotool key Tab
    sleep 0.3
    shot "resting-$side"
    # "first last" of each run of columns with blue ink inside the frame.
    runs=$(pixels "resting-$side" "$((cart_x + REALBOX0_LEFT + 2))" "$((cart_y + REALBOX0_TOP + 2))" \
        "$((REALBOX0_W - 4))" "$((REALBOX0_H - 4))" |
        awk '$3 < 160 && $5 > 150 { ink[$1] = 1 }
             END { for (x = 0; x <= 40; x++) {
                       if ((x in ink) && !((x - 1) in ink)) start = x
                       if ((x in ink) && !((x + 1) in ink)) print start, x } }')
    [ "$(wc -l <<<"$runs")" -ge 4 ] || fail "RealBox(0) at rest shows ink runs \"$(tr '\n' '|' <<<"$runs")\", not -123.456's characters"
    read -r first last < <(sed -n 3p <<<"$runs")
    if [ "$side" = before ]; then x=$first; else x=$last; fi
    note "clicking RealBox(0)'s drawn 2 (ink columns $first…$last) at column $x, typing 7"
    xdotool mousemove --sync "$((cart_x + REALBOX0_LEFT + 2 + x))" "$((cart_y + REALBOX0_TOP + REALBOX0_H / 2))" click 1
    xdotool type --delay 30 7
    xdotool key --clearmodifiers ctrl+a ctrl+c
    clipboard_until = "$expected"
    typed=$clipboard
    [ "$typed" = "$expected" ] || fail "a click $side RealBox(0)'s drawn 2 and a 7 made \"$typed\", not $expected"
    note "a click on the left or right of the drawn 2: $typed"
}
click_on_the_2 before -1723.456
click_on_the_2 after -1273.456

# --- the tooltip of a long value ---------------------------------------------
# 32,767 digits pasted into RealBox(0): at rest, the pointer over it, the
# tooltip that comes lies inside the screen.
note "pasting 32,767 digits into RealBox(0)"
head -c 32767 < <(yes 1234567890 | tr -d '\n') | xclip -selection clipboard >/dev/null 2>&1
retype_realbox0 ""
xdotool key --clearmodifiers ctrl+v
xdotool key Tab
screen_w=$SCREEN_W screen_h=$SCREEN_H
windows_before=$(xdotool search --onlyvisible --class . 2>/dev/null | sort)
tip=""
for attempt in 1 2 3; do
    note "hovering over RealBox(0) for its tooltip (attempt $attempt)"
    xdotool mousemove --sync "$((cart_x + REALBOX0_LEFT + 10 + attempt))" "$((cart_y + REALBOX0_TOP + 8))"
    for _ in $(seq 30); do
        tip=$(comm -13 <(echo "$windows_before") <(xdotool search --onlyvisible --class . 2>/dev/null | sort) | head -n1)
        [ -n "$tip" ] && break 2
        sleep 0.1
    done
done
[ -n "$tip" ] || fail "no tooltip appeared over RealBox(0) holding 32,767 digits"
shot tooltip
read -r tip_x tip_y tip_w tip_h < <(geometry "$tip")
note "the tooltip is ${tip_w}x${tip_h}+${tip_x}+${tip_y} on a ${screen_w}x${screen_h} screen"
[ "$tip_x" -ge 0 ] && [ "$tip_y" -ge 0 ] && [ $((tip_x + tip_w)) -le "$screen_w" ] && [ $((tip_y + tip_h)) -le "$screen_h" ] ||
    fail "the tooltip of 32,767 digits, ${tip_w}x${tip_h}+${tip_x}+${tip_y}, reaches beyond the ${screen_w}x${screen_h} screen"
xdotool mousemove --sync "$((plane_x + 400))" "$((plane_y + 60))"
retype_realbox0 0
sleep 0.3

# --- Qt's own texts in Japanese -------------------------------------------
# A right click on RealBox(0) opens Qt's context menu of the box; a screen
# reader reads its entries in Japanese, like the captions. Escape closes it.
menus_before=$(grep -c '^menu-end' "$work/atspi.log" || true)
xdotool mousemove --sync "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" click 3
for _ in $(seq 50); do
    [ "$(grep -c '^menu-end' "$work/atspi.log" || true)" -gt "$menus_before" ] && break
    sleep 0.1
done
shot menu
xdotool key Escape
entries=$(sed -n 's/^menu-item\t//p' "$work/atspi.log")
for entry in 元に戻す やり直す 切り取り コピー 貼り付け 削除 すべてを選択; do
    grep -q "^$entry" <<<"$entries" ||
        fail "the box's context menu has no entry \"$entry\"; a screen reader hears: $(tr '\n' '|' <<<"$entries")"
done
sleep 0.3 # the menu closes before the next click
note "the box's context menu reads in Japanese"
# A result offers the same to copy it with the mouse: Copy and Select All.
log_lines=$(wc -l <"$work/atspi.log")
menus_before=$(grep -c '^menu-end' "$work/atspi.log" || true)
xdotool mousemove --sync "$((cart_x + RESULT_X + RESULT_W / 2))" "$((cart_y + RESULT_Y + RESULT_H / 2))" click 3
for _ in $(seq 50); do
    [ "$(grep -c '^menu-end' "$work/atspi.log" || true)" -gt "$menus_before" ] && break
    sleep 0.1
done
shot result-menu
xdotool key Escape
entries=$(tail -n +"$((log_lines + 1))" "$work/atspi.log" | sed -n 's/^menu-item\t//p')
for entry in コピー すべてを選択; do
    grep -q "^$entry" <<<"$entries" ||
        fail "a result's context menu has no entry \"$entry\"; a screen reader hears: $(tr '\n' '|' <<<"$entries")"
done
sleep 0.3
note "a result's context menu reads in Japanese"

# --- Ctrl+W on a bare server --------------------------------------------------
# Nothing but the program can give the focus back once the Cartesian window
# is gone: it must go to the main window.
if [ "$mode" = nowm ]; then
    # The polar window is in front since "↓": the Cartesian one takes the
    # focus back with a click into its first box.
    xdotool mousemove --sync "$((cart_x + REALBOX0_X))" "$((cart_y + REALBOX0_Y))" click 1
    for _ in $(seq 50); do
        [ "$(front_window_name)" = 直交形式 ] && break
        sleep 0.1
    done
    xdotool key --clearmodifiers ctrl+w
    focused=""
    for _ in $(seq 50); do
        focused=$(xdotool getwindowfocus getwindowname 2>/dev/null || true)
        [ "$focused" = Tavrelo ] && ! xdotool search --onlyvisible --name '^直交形式$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^直交形式$' >/dev/null 2>&1 && fail "Ctrl+W left the Cartesian window on the screen"
    [ "$focused" = Tavrelo ] || fail "after Ctrl+W the focus is in \"$focused\", not in the main window"
    note "Ctrl+W hands the focus to the main window"
    # Shown again, the window tells a screen reader nothing: no new result.
    heard_before=$(notifications)
    xdotool mousemove --sync "$((client_x + COMMAND2_X))" "$((client_y + COMMAND2_Y))" click 1
    timeout 10 xdotool search --sync --onlyvisible --name '^直交形式$' >/dev/null 2>&1 ||
        fail "Command2 did not show the Cartesian window again"
    sleep 1 # the bus relays in its own time
    [ "$(notifications)" -eq "$heard_before" ] ||
        fail "showing the Cartesian window again announced: $(grep notification "$work/atspi.log" | tail -n 3)"
    note "the Cartesian window shown again announces nothing"
fi

# --- Exit ----------------------------------------------------------------
xdotool mousemove --sync "$((client_x + EXIT_X))" "$((client_y + EXIT_Y))" click 1
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    fail "the program did not end within 10 s of the click on 終  了"
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status (log: $outdir/e2e-$mode.log)"
note "ended with status 0"
echo "PASS ($mode)"
