#!/usr/bin/env bash
# Sets up, builds and launches Tavrelo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" run
bash "$root/scripts/build.sh" "$root/build" --target tavrelo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
Tavrelo is a desktop program and needs a graphical session (no DISPLAY or
WAYLAND_DISPLAY is set). To try it without one, start a virtual X server:
  sudo apt-get install -y xvfb
  xvfb-run -s '-screen 0 1280x1024x24' build/app/tavrelo
MSG
    exit 1
fi
exec "$root/build/app/tavrelo"
