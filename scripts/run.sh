#!/usr/bin/env bash
# Sets up, builds and launches Tavrelo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" run
bash "$root/scripts/build.sh" "$root/build" --target tavrelo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # Absolute paths, so that the lines work from whatever folder they are
    # pasted into; display :99 is rarely taken (any free number will do).
    program="$root/build/app/tavrelo"
    cat >&2 <<MSG
Tavrelo is a desktop program and needs a graphical session (no DISPLAY or
WAYLAND_DISPLAY is set). To run it on a virtual X server instead (Debian
packages xvfb and imagemagick), from any folder:
  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp &
  DISPLAY=:99 '$program' &
Nobody sees that screen; to look at it, take a screenshot and open the file:
  DISPLAY=:99 import -window root tavrelo.png
To stop the program, then the X server:
  pkill -x tavrelo; pkill -f 'Xvfb :99'
MSG
    exit 1
fi
exec "$root/build/app/tavrelo"
