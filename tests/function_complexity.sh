#!/usr/bin/env bash
# clang-tidy's cognitive-complexity check over the program's sources with a
# build's compile commands, one file at a time, saying which file it reads
# and how long each took: the whole run takes minutes.
#   function_complexity.sh CLANG_TIDY BUILD_DIR FILE...
set -uo pipefail
tidy=$1
build=$2
shift 2
count=$#
index=0
faults=0
for file in "$@"; do
    index=$((index + 1))
    started=$SECONDS
    echo "function_complexity: [$index/$count] $(basename "$(dirname "$file")")/$(basename "$file") ..."
    "$tidy" -p "$build" --quiet --checks='-*,readability-function-cognitive-complexity' \
        --warnings-as-errors='*' "$file" || faults=$((faults + 1))
    echo "function_complexity: [$index/$count] done in $((SECONDS - started)) s"
done
if [ "$faults" -ne 0 ]; then
    echo "function_complexity: $faults of $count files hold a function too complex" >&2
    exit 1
fi
echo "function_complexity: every function of $count files is short enough ($SECONDS s)"
