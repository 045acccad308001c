#!/bin/sh
# Renders the PNGs of the program's icon from tavrelo.svg. Run by hand after
# editing the SVG and commit the PNGs: the build embeds them and does not
# need the renderer (Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "tavrelo-render.sh: rsvg-convert not found (librsvg2-bin)" >&2; exit 1; }
for size in 16 32 48; do
    rsvg-convert --width "$size" --height "$size" tavrelo.svg --output "tavrelo-$size.png"
done
