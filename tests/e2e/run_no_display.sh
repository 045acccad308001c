#!/usr/bin/env bash
# The real program started where it has no display to run on: it must say
# so in one line on standard error that names what is missing, and end with
# status 1, without an abort or Qt's advice to reinstall. A platform chosen
# explicitly still wins.
#
#   run_no_display.sh TAVRELO
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 TAVRELO" >&2
    exit 2
fi
tavrelo=$1
fail() {
    echo "FAIL (no display): $*" >&2
    exit 1
}
note() { echo "[no display] $*"; }
[ -x "$tavrelo" ] || fail "program not found: $tavrelo"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An X display number with no server behind it.
dead=""
for n in 149 148 147 146 145 144 143 142 141 140; do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { dead=":$n"; break; }
done
[ -n "$dead" ] || fail "no free X display number in :140 … :149"

# Each case: the environment, then the words the one line must hold.
cases=(
    "|DISPLAY WAYLAND_DISPLAY"
    "DISPLAY=$dead|DISPLAY $dead WAYLAND_DISPLAY"
    "WAYLAND_DISPLAY=tavrelo-wl-none|WAYLAND_DISPLAY tavrelo-wl-none DISPLAY"
    "DISPLAY=$dead WAYLAND_DISPLAY=tavrelo-wl-none|DISPLAY $dead WAYLAND_DISPLAY tavrelo-wl-none"
)
for case in "${cases[@]}"; do
    IFS='|' read -r variables words <<<"$case"
    read -ra assignments <<<"$variables"
    note "started with: ${variables:-neither DISPLAY nor WAYLAND_DISPLAY}"
    status=0
    timeout 20 env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" LANG=C.UTF-8 "${assignments[@]}" \
        "$tavrelo" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "status $status, not 1; it said: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "it wrote to standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
    for word in $words; do
        grep -qF -- "$word" "$work/err" || fail "the line does not name $word: $(cat "$work/err")"
    done
    grep -qi reinstall "$work/err" && fail "the line advises reinstalling: $(cat "$work/err")"
    note "status 1: $(cat "$work/err")"
done

# An explicit platform is Qt's to open: the offscreen one needs no display.
status=0
timeout 5 env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$tavrelo" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 124 ] || fail "with QT_QPA_PLATFORM=offscreen it ended with status $status: $(cat "$work/err")"
note "with QT_QPA_PLATFORM=offscreen it runs until it is stopped"
echo "PASS (no display)"
