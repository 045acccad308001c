#!/usr/bin/env bash
# Runs the program for a few seconds with no Japanese font installed (the
# caller's FONTCONFIG_FILE names only Latin fonts): it must keep running,
# and write exactly one line on standard error, naming the package.
#   run_without_japanese_font.sh TAVRELO
set -euo pipefail
tavrelo=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
timeout 4 "$tavrelo" 2>"$log" >/dev/null || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL: the program ended by itself (status $status) instead of running on:" >&2
    cat "$log" >&2
    exit 1
fi
# Qt's own notices (the offscreen platform's) are not the program's.
ours=$(grep -c '^tavrelo:' "$log" || true)
if [ "$ours" -ne 1 ] || ! grep -q '^tavrelo: .*fonts-ipafont-gothic' "$log"; then
    echo "FAIL: expected one line naming fonts-ipafont-gothic on standard error, got:" >&2
    cat "$log" >&2
    exit 1
fi
echo "PASS: $(grep '^tavrelo:' "$log")"
