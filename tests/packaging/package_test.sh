#!/usr/bin/env bash
# Builds the Debian package from the build folder, lists its control fields and contents, and
# checks its dependencies and layout: the suite folder under /usr/lib/brimble with every program
# stripped, the command, the desktop files, the settings file in /etc as a conffile, nothing else.
# Usage: package_test.sh BUILD_DIR CPACK PROGRAM...
set -euo pipefail

build=$1
cpack=$2
shift 2
programs=("$@")

if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "skipped: no dpkg-deb or dpkg-shlibdeps (dpkg-dev is needed)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package test failed: $*"
    exit 1
}

"$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(echo "$work"/*.deb)
[ -f "$deb" ] || fail "cpack made no package: $(cat "$work/cpack.log")"

echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb" | tee "$work/contents.txt"

# The dependencies: the libraries the programs link, and what they only open at run time.
depends=$(dpkg-deb --field "$deb" Depends)
for need in "libsdl2-2.0-0 " "libfluidsynth3 " "libfreetype6 " "libfontconfig1 " "libpng16-16 " \
    "timgm6mb-soundfont | sf2-soundfont-gm" "fonts-dejavu-core" "fonts-liberation2" "libcups2" "libcairo2"; do
    [[ "$depends, " == *"$need"* ]] || fail "Depends has no $need: $depends"
done
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

mkdir "$work/control" "$work/root"
dpkg-deb --control "$deb" "$work/control"
[ "$(cat "$work/control/conffiles")" = /etc/brimble.conf ] || fail "the conffiles are not /etc/brimble.conf alone"
dpkg-deb --extract "$deb" "$work/root"

# Nothing outside /usr and /etc/brimble.conf.
stray=$(cd "$work/root" && find . -mindepth 1 ! -path ./usr ! -path './usr/*' ! -path ./etc ! -path ./etc/brimble.conf)
[ -z "$stray" ] || fail "files outside /usr: $stray"
[ "$(readlink "$work/root/usr/bin/brimble")" = ../lib/brimble/brimble ] || fail "/usr/bin/brimble is not a link to the launcher"
for program in "${programs[@]}"; do
    file=$work/root/usr/lib/brimble/$program
    [ -f "$file" ] && [ -x "$file" ] || fail "no program $program in /usr/lib/brimble"
    ! readelf -S "$file" | grep -q '\.debug_info' || fail "$program is not stripped"
    # Printing opens these itself when it is first needed; linked, they would load into every start.
    ! readelf -d "$file" | grep -Eq 'NEEDED.*(libcups|libcairo)' || fail "$program links libcups or libcairo"
done
for file in "$build"/suite/*; do
    name=$(basename "$file")
    [ -x "$file" ] || [ -f "$work/root/usr/lib/brimble/$name" ] || fail "$name of the suite folder is not packaged"
done
for file in usr/share/applications/org.brimble.Brimble.desktop usr/share/metainfo/org.brimble.Brimble.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/org.brimble.Brimble.png usr/share/man/man6/brimble.6; do
    [ -f "$work/root/$file" ] || fail "no /$file"
done
# Files are readable by everyone and written by root alone.
bad_modes=$(grep -Ev '^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx) root/root ' "$work/contents.txt" || true)
[ -z "$bad_modes" ] || fail "files with other modes or owners: $bad_modes"
echo "package $(basename "$deb"): $(grep -c . "$work/contents.txt") entries, $(du -k "$deb" | cut -f1) KB"
