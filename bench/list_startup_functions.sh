#!/usr/bin/env bash
# Writes app/startup_functions.txt: the functions of the program that a start
# runs until it idles, the ones the linker lays out first (app/CMakeLists.txt).
# A start then maps the pages of the code it runs and not the code's whole
# span, most of which waits for a calculation, an animation or a menu.
#
#   bash bench/list_startup_functions.sh [BUILD_DIR]     BUILD_DIR defaults to build/
#
# Each start runs under callgrind on its own Xvfb: without a window manager,
# with the platform left to the program and named as xcb (as bench_startup
# starts it), then under openbox (as a desktop starts it); each is ended once
# it uses at most 100 ms of CPU in 2 s. The list is the union of the three,
# sorted, so that it changes only where the code run at start does. Run it
# again when the start's code changes: a function missing from the list
# still links and runs, from the code's far part. Needs xvfb, openbox and
# valgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd) || { echo "no build folder: ${1:-$root/build}" >&2; exit 2; }
program=$build/app/tavrelo
list=$root/app/startup_functions.txt

fail() { echo "list_startup_functions: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
trap 'stop_processes "$app_pid" "$wm_pid" "$xvfb_pid"; rm -rf "$work"' EXIT
# shellcheck source=../tests/e2e/x_server.sh
source "$root/tests/e2e/x_server.sh"
need_tools Xvfb openbox xprop valgrind callgrind_annotate
[ -x "$program" ] || fail "no program at $program: build it first"

# CPU time of process PID so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs one start under callgrind and appends the names of the program's
# functions it ran to $work/names.
profile_start() {
    local out=$work/callgrind.out before after
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$out" "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    sleep 5
    before=$(cpu_ticks "$app_pid") || fail "the program ended: $(tail -n 5 "$work/program.log")"
    for _ in $(seq 60); do
        sleep 2
        after=$(cpu_ticks "$app_pid") || fail "the program ended: $(tail -n 5 "$work/program.log")"
        [ $((after - before)) -le 10 ] && break
        before=$after
    done
    stop_processes "$app_pid" # callgrind writes its counts on the way out
    app_pid=''
    [ -s "$out" ] || fail "callgrind wrote nothing: $(tail -n 5 "$work/program.log")"
    # Lines "  Ir (share)  file:function [object]"; only named functions of
    # the program itself, not addresses or "(below main)".
    callgrind_annotate --threshold=100 --inclusive=no "$out" \
        | grep -F " [$program]" \
        | sed -E 's/ \[[^]]*\]$//; s/^.*[: ]//' \
        | grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' >>"$work/names" || true
    rm -f "$out"
}

start_xvfb -screen 0 1280x1024x24
export DISPLAY=$display
: >"$work/names"
profile_start
# Named (as bench_startup and some desktops do), the platform is taken as
# the user's choice, by code of its own.
QT_QPA_PLATFORM=xcb profile_start
start_openbox
profile_start
count=$(sort -u "$work/names" | wc -l)
[ "$count" -gt 100 ] || fail "only $count functions found: is $program built from this tree?"
{
    echo "# The program's functions a start runs until it idles, laid out first by the"
    echo "# linker so that a start maps few of the program's pages. Written by"
    echo "# bench/list_startup_functions.sh; run it again when the start's code changes."
    sort -u "$work/names"
} >"$list"
echo "$count functions written to $list"
