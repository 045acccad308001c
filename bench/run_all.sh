#!/usr/bin/env bash
# Runs every benchmark in turn and ends with one table of the figures
# against their goals (see bench/README.md).
#
#   bash bench/run_all.sh [BUILD_DIR]      BUILD_DIR defaults to build/
#
# It builds nothing: build the project into BUILD_DIR first (the benchmark
# programs are part of an ordinary build; a sanitizer build has none). The
# start-up benchmark starts its own Xvfb, so the machine needs xvfb but no
# display; the typing benchmark needs valgrind, and so does the start-up
# benchmark's count of instructions (left out without it); the start-up on
# Wayland against X needs sway and Xwayland (left out without them). Takes
# about 90 s on a 2-core machine. Exits non-zero only when a program fails;
# a missed goal is reported in the table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd) || { echo "no build folder: ${1:-$root/build}" >&2; exit 2; }

frame_cost=$build/bench/bench_frame_cost
pacing=$build/bench/bench_animation_pacing
startup=$build/bench/bench_startup
replica=$build/bench/bench_window_replica
japanese=$build/bench/bench_japanese_label
bare=$build/bench/bench_bare_window
typing=$build/bench/bench_typing
plane_drag=$build/bench/bench_plane_drag
wayland_startup=$build/bench/bench_wayland_startup
tavrelo=$build/app/tavrelo
for program in "$frame_cost" "$pacing" "$startup" "$replica" "$japanese" "$bare" "$typing" "$plane_drag" \
    "$wayland_startup" "$tavrelo"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: build it with: cmake --build $build --target $(basename "$program")" >&2
        exit 2
    fi
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (Debian package valgrind)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
echo "Tavrelo benchmarks, $(date '+%Y-%m-%d %H:%M'), commit $commit"
echo "machine: ${cpu:-unknown CPU}, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); Qt $qt_version"
echo "build: $build"

# Runs one program: its report goes to the screen, its RESULT lines to the
# table; stderr is shown unless it is only Qt's note about XDG_RUNTIME_DIR.
run() {
    local name=$1 status=0
    shift
    echo
    "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    grep -v '^RESULT' "$work/$name.out" || true
    grep -v 'XDG_RUNTIME_DIR not set' "$work/$name.err" >&2 || true
    if [ "$status" -ne 0 ]; then
        echo "$name failed with status $status" >&2
        exit 1
    fi
    grep '^RESULT' "$work/$name.out" >>"$work/results" || true
}

run frame_cost "$frame_cost"
run pacing "$pacing"
run startup "$startup" --tavrelo "$tavrelo" --replica "$replica" --japanese "$japanese" --bare "$bare"
if command -v sway >/dev/null && command -v Xwayland >/dev/null; then
    run wayland_startup "$wayland_startup" --tavrelo "$tavrelo"
else
    echo
    echo "Wayland start-up left out: it needs sway and Xwayland (Debian packages sway and xwayland)"
    printf 'RESULT\t%s\tnot measured\t%s\tskipped\n' \
        "start CPU to idle, native Wayland / X, under sway" "<= 1.10" \
        "start VmRSS, native Wayland − X, under sway" "<= +5.0 MiB" >>"$work/results"
fi
run typing "$typing"
run plane_drag "$plane_drag"

echo
echo "Summary"
printf '  %-58s %-40s %-24s %s\n' figure measured goal result
met=0 total=0
while IFS=$'\t' read -r _ figure measured goal verdict; do
    printf '  %-58s %-40s %-24s %s\n' "$figure" "$measured" "$goal" "$verdict"
    case $verdict in
    PASS) met=$((met + 1)) total=$((total + 1)) ;;
    MISS) total=$((total + 1)) ;;
    esac
done <"$work/results"
echo "  $met of $total goals met"
