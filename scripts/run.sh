#!/usr/bin/env bash
# Sets up, builds and launches Tavrelo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Before anything that takes minutes: without a display there is nothing to
# launch, so say so at once.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # Absolute paths, so that the lines work from whatever folder they are
    # pasted into; display :99 is rarely taken (any free number will do).
    # The stop line names the processes the lines before it started, by
    # their ids, and nothing else on the machine.
    program="$root/build/app/tavrelo"
    cat >&2 <<MSG
Tavrelo is a desktop program and needs a graphical session (no DISPLAY or
WAYLAND_DISPLAY is set). To run it on a virtual X server instead (Debian
packages xvfb and imagemagick), build it once:
  bash '$root/scripts/setup.sh' run && bash '$root/scripts/build.sh' '$root/build' --target tavrelo
then start the X server and the program, from any folder, in one shell:
  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp & xvfb_pid=\$!
  sleep 1; DISPLAY=:99 '$program' & tavrelo_pid=\$!
Nobody sees that screen; to look at it, take a screenshot and open the file:
  DISPLAY=:99 import -window root tavrelo.png
To stop the program, then the X server, in the same shell:
  kill \$tavrelo_pid; kill \$xvfb_pid
MSG
    exit 1
fi

bash "$root/scripts/setup.sh" run
bash "$root/scripts/build.sh" "$root/build" --target tavrelo
exec "$root/build/app/tavrelo"
