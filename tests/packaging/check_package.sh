#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks what a
# desktop needs of it: the executable, the desktop entry, the icons, and
# dependencies on the shared libraries and the two font packages.
#   check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$source/packaging/org.tavrelo.Tavrelo.desktop" || fail "desktop entry does not validate"

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/*.deb)
[ -f "$deb" ] || fail "no .deb was made"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic fonts-liberation2; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = math ] || fail "Section is not math"
dpkg-deb -f "$deb" Description | grep -q 'complex' || fail "no description"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tavrelo \
            ./usr/share/applications/org.tavrelo.Tavrelo.desktop \
            ./usr/share/icons/hicolor/scalable/apps/org.tavrelo.Tavrelo.svg \
            ./usr/share/icons/hicolor/16x16/apps/org.tavrelo.Tavrelo.png \
            ./usr/share/icons/hicolor/32x32/apps/org.tavrelo.Tavrelo.png \
            ./usr/share/icons/hicolor/48x48/apps/org.tavrelo.Tavrelo.png; do
    grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done

dpkg-deb -x "$deb" "$work/root"
for size in 16 32 48; do
    file "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/org.tavrelo.Tavrelo.png" \
        | grep -q "${size} x ${size}" || fail "the ${size}px icon is not ${size}x${size}"
done
echo "package ok: $(basename "$deb")"
