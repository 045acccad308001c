#!/usr/bin/env bash
# Fails when a file includes a header of a room above its own. The rooms,
# lowest first; a room may include its own headers and those of any room
# below it.
set -euo pipefail
root=${1:?usage: check_rooms.sh PROJECT_ROOT}
rooms=(core plane desktop widgets windows app)
status=0
for ((level = 0; level < ${#rooms[@]}; level++)); do
    room=${rooms[level]}
    for ((above = level + 1; above < ${#rooms[@]}; above++)); do
        higher=${rooms[above]}
        if hits=$(grep -rn --include='*.h' --include='*.cpp' "#include \"$higher/" "$root/$room"); then
            echo "$room/ includes $higher/, a room above it:" >&2
            echo "$hits" >&2
            status=1
        fi
    done
done
# The input windows know the main window only as the holder of the plane.
if hits=$(grep -n '#include "windows/main_window.h"' "$root"/windows/input_window*.* "$root"/windows/cartesian_window.* "$root"/windows/polar_window.*); then
    echo "an input window includes the main window's header:" >&2
    echo "$hits" >&2
    status=1
fi
[ $status -eq 0 ] && echo "every include points down"
exit $status
