#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it as a
# distribution would: lintian, the AppStream and desktop-entry validators on
# the files it installs, the manual pages as man shows them, the release
# recorded alike in every place that names it, and what a desktop needs of it
# (the executable, the entry, the icons, the libraries and fonts it depends on).
#   check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/*.deb)
[ -f "$deb" ] || fail "no .deb was made"

# --- lintian: no errors and no warnings; infos and pedantic tags are shown.
lintian -I --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
cat "$work/lintian.log"

# --- control fields
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libxcb1 fonts-ipafont-gothic fonts-liberation2; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The program runs without Qt's translations (in English, saying so), and
# natively under Wayland, where it chooses it, with Qt's Wayland plugin.
if grep -q qt6-translations-l10n <<<"$depends"; then fail "Depends holds qt6-translations-l10n: $depends"; fi
recommends=$(dpkg-deb -f "$deb" Recommends)
for recommended in qt6-translations-l10n qt6-wayland; do
    grep -qw "$recommended" <<<"$recommends" || fail "Recommends lacks $recommended: $recommends"
done
[ "$(dpkg-deb -f "$deb" Section)" = math ] || fail "Section is not math"
description=$(dpkg-deb -f "$deb" Description)
grep -q 'complex' <<<"$description" || fail "no description"
# apt wraps a line that starts with exactly one space and shows a line with
# more as it stands; the long description is prose throughout.
unwrapped=$(tail -n +2 <<<"$description" | grep -vE '^ ([^ ].*|\.)$' || true)
[ -z "$unwrapped" ] || fail "lines of the long description that apt would not wrap:
$unwrapped"

# --- contents
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tavrelo \
            ./usr/share/applications/org.tavrelo.Tavrelo.desktop \
            ./usr/share/metainfo/org.tavrelo.Tavrelo.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tavrelo.Tavrelo.svg \
            ./usr/share/icons/hicolor/16x16/apps/org.tavrelo.Tavrelo.png \
            ./usr/share/icons/hicolor/32x32/apps/org.tavrelo.Tavrelo.png \
            ./usr/share/icons/hicolor/48x48/apps/org.tavrelo.Tavrelo.png \
            ./usr/share/man/man1/tavrelo.1.gz \
            ./usr/share/man/ja/man1/tavrelo.1.gz \
            ./usr/share/doc/tavrelo/copyright \
            ./usr/share/doc/tavrelo/changelog.gz \
            ./usr/share/doc/tavrelo/changelog.Debian.gz; do
    grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for size in 16 32 48; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.tavrelo.Tavrelo.png" \
        | grep -q "${size} x ${size}" || fail "the ${size}px icon is not ${size}x${size}"
done

# Every library the program loads is the system's, so it carries no search
# path of its own: one would send the loader beside the program first, and
# an empty entry (as a build tree's padding has) to the current folder.
for program in "$root/usr/bin/tavrelo" "$build/app/tavrelo"; do
    if readelf -d "$program" | grep -E '\((RUN)?PATH\)'; then
        fail "$program carries a library search path"
    fi
done

# An install without the package holds the same files.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
diff <(cd "$root/usr" && find . -type f | sort) <(cd "$work/prefix" && find . -type f | sort) \
    || fail "cmake --install and the package install different files (< package, > cmake --install)"

# --- the installed desktop entry and AppStream metadata
desktop=$root/usr/share/applications/org.tavrelo.Tavrelo.desktop
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
cat "$work/desktop.log"
if grep -qE ': (error|warning): ' "$work/desktop.log"; then
    fail "the desktop entry does not validate cleanly"
fi
# The tree, so that the validator also finds the entry the metadata launches.
appstreamcli validate-tree --no-net "$root" || fail "the AppStream metadata does not validate"

# --- the manual pages, as man renders them in a UTF-8 locale with the
# options lintian uses; the Japanese page's folder makes man load ja.tmac.
render() {
    env -i PATH="$PATH" LC_ALL=C.UTF-8 MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 "$1" 2>"$work/man.err" | LC_ALL=C.UTF-8 col -bx
    if [ -s "$work/man.err" ]; then
        cat "$work/man.err" >&2
        fail "man warns about $1"
    fi
}
page_en=$root/usr/share/man/man1/tavrelo.1.gz
page_ja=$root/usr/share/man/ja/man1/tavrelo.1.gz
render "$page_en" >"$work/en.txt"
render "$page_ja" >"$work/ja.txt"
grep -q '^NAME' "$work/en.txt" || fail "the English page has no NAME section"
grep -q '^名前' "$work/ja.txt" || fail "the Japanese page does not render its Japanese headings"
# Escapes that troff could not resolve, or bytes that are not UTF-8.
for text in "$work/en.txt" "$work/ja.txt"; do
    ! grep -q '\\\[u\|\\(' "$text" || fail "$(basename "$text"): unresolved escapes in the page"
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null || fail "$(basename "$text"): not valid UTF-8"
done
for page in "$page_en" "$page_ja"; do
    lexgrog "$page" | grep -q ': "tavrelo - ' || fail "lexgrog finds no whatis line in $page"
done
# The translation names the same keys and environment variables.
names() { zcat "$1" | sed 's/\\f[BIRP]//g' | grep -oE 'Ctrl\+[A-Za-z+]+|Shift\+Tab|F[0-9]+|[A-Z][A-Z0-9]*_[A-Z0-9_]+|DISPLAY' | sort -u; }
diff <(names "$page_en") <(names "$page_ja") \
    || fail "the English (<) and Japanese (>) manual pages name different keys or variables"

# --- one release, recorded alike: the package version, the Debian changelog,
# CHANGELOG.md, the AppStream release and both manual pages.
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
zcat "$root/usr/share/doc/tavrelo/changelog.Debian.gz" >"$work/changelog.Debian"
zcat "$root/usr/share/doc/tavrelo/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog.Debian" -S Version)" = "$version" ] \
    || fail "changelog.Debian's latest entry is not $version"
# The latest release's heading; changes not yet released come above it.
heading=$(grep -m1 -E '^## \[[0-9]' "$work/changelog")
[[ $heading =~ ^"## ["([^]]+)"] - "([0-9-]+)$ ]] || fail "CHANGELOG.md's latest heading is malformed: $heading"
[ "${BASH_REMATCH[1]}" = "$upstream" ] || fail "CHANGELOG.md's latest release is ${BASH_REMATCH[1]}, not $upstream"
date=${BASH_REMATCH[2]}
grep -m1 '<release ' "$root/usr/share/metainfo/org.tavrelo.Tavrelo.metainfo.xml" \
    | grep -q "version=\"$upstream\" date=\"$date\"" || fail "the metainfo's latest release is not $upstream of $date"
[ "$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog.Debian" -S Date)" +%F)" = "$date" ] \
    || fail "changelog.Debian's latest entry is not dated $date"
for page in "$page_en" "$page_ja"; do
    zcat "$page" | grep -q "^\.TH TAVRELO 1 $date \"Tavrelo $upstream\"" || fail "$page is not marked $upstream of $date"
done

echo "package ok: $(basename "$deb")"
