#!/usr/bin/env bash
# Installs the build into a staging folder and compares what lands there with
# the tree a desktop and a packager need: the files, the lower-case links and
# a manual page that man reads without a warning.
# Usage: check-install-tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null

fail() { echo "$*"; exit 1; }

expected=$(cat <<LIST
usr/bin/Quandrel
usr/share/applications/$app_id.desktop
usr/share/doc/quandrel/changelog.gz
usr/share/doc/quandrel/copyright
usr/share/icons/hicolor/16x16/apps/$app_id.png
usr/share/icons/hicolor/24x24/apps/$app_id.png
usr/share/icons/hicolor/256x256/apps/$app_id.png
usr/share/icons/hicolor/32x32/apps/$app_id.png
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/man/man1/Quandrel.1.gz
usr/share/metainfo/$app_id.metainfo.xml
usr/bin/quandrel -> Quandrel
usr/share/man/man1/quandrel.1.gz -> Quandrel.1.gz
LIST
)
actual=$(cd "$stage" && { find . -type f; find . -type l -printf '%p -> %l\n'; } | sed 's|^\./||')
if [[ "$(LC_ALL=C sort <<<"$actual")" != "$(LC_ALL=C sort <<<"$expected")" ]]; then
  echo "installed tree differs:"
  diff <(LC_ALL=C sort <<<"$expected") <(LC_ALL=C sort <<<"$actual") || true
  exit 1
fi
for size in 16 24 32 48 256; do
  file "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size" ||
    fail "the ${size} px icon is not ${size} px"
done

# Compressed as Debian does (gzip -9n): no file name and no time stamp in
# the header, so every build gives the same bytes.
for gz in usr/share/doc/quandrel/changelog.gz usr/share/man/man1/Quandrel.1.gz; do
  header=$(od -An -tx1 -N8 "$stage/$gz" | tr -d ' \n')
  [[ $header == 1f8b080000000000 ]] ||
    fail "$gz: gzip header $header carries a name or a time stamp"
done

# The manual page, found under both names, with a whatis line and no warning.
for name in Quandrel quandrel; do
  page=$(MANPATH="$stage/usr/share/man" man -w "$name" 2>&1) || fail "man $name: $page"
  [[ $page == "$stage/usr/share/man/man1/"* ]] || fail "man $name finds $page"
done
whatis=$(lexgrog "$stage/usr/share/man/man1/Quandrel.1.gz")
for name in Quandrel quandrel; do
  grep -qF "\"$name - convert whole numbers between decimal and base 36\"" <<<"$whatis" ||
    fail "no whatis line for $name: $whatis"
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$stage/usr/share/man/man1/Quandrel.1.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man warns: $warnings"
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$stage/usr/share/man/man1/Quandrel.1.gz" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES "EXIT STATUS"; do
  grep -qx "$section" <<<"$rendered" || fail "the manual page has no $section section"
done
echo "install tree: 12 files and 2 links as expected; the manual page reads cleanly"
