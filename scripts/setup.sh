#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   scripts/setup.sh run    what building and running the program needs
#   scripts/setup.sh test   that, plus what the test suite needs (X server, tools)
# As root it installs with apt-get; otherwise it prints the apt-get line and fails.
set -euo pipefail

# libxcb1-dev: the program asks whether an X server answers before Qt
# opens it, and speaks to the window manager and the launcher over Qt's own
# X connection (frame extents, startup notification).
# lld: the linker that lays out the code a start runs ahead of the rest.
run_packages=(cmake make g++ lld qt6-base-dev libgl-dev libxcb1-dev fonts-ipafont-gothic fonts-liberation2
              qt6-translations-l10n)
# The packaging test checks the .deb with lintian, appstreamcli (appstream),
# desktop-file-validate (desktop-file-utils) and man (man-db, groff-base).
# The font tests run with VL Gothic and the Latin fonts alone; the
# end-to-end test reads the clipboard (xclip) and listens to the screen
# reader bus (AT-SPI through python3-gi, in a dbus session), and beside a
# side panel that the tests build with Xlib (libx11-dev), under xfwm4 (its
# focus-stealing prevention switched on through xfconf), with
# the key repeat rates set by xset (x11-xserver-utils), and
# under desktop palettes handed over by a platform theme (qt6ct); natively
# under sway's headless backend it needs Qt's Wayland plugin (qt6-wayland),
# wtype for keys, grim for screenshots and jq to read sway's window tree,
# and XWayland for the benchmark of the start on Wayland against X;
# clang-tidy keeps every function short enough to follow.
test_packages=(xvfb xauth openbox xfwm4 xfconf xdotool x11-utils x11-xserver-utils imagemagick desktop-file-utils dpkg-dev file
               lintian appstream man-db groff-base
               fonts-vlgothic fonts-dejavu-core xclip
               at-spi2-core gir1.2-atspi-2.0 python3-gi dbus-bin dbus-daemon
               libx11-dev qt6ct clang-tidy
               sway qt6-wayland wtype grim jq xwayland)

case "${1:-run}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
