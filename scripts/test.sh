#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" test

dir="$root/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-asan"
    options+=(-DTAVRELO_SANITIZE=ON)
    # Any report ends the process with a failure; leaks inside system libraries
    # that the program cannot free are listed in the suppressions file.
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
fi
bash "$root/scripts/build.sh" "$dir" "${options[@]}"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
