#!/usr/bin/env bash
# Installs the build into a staging folder and compares what lands there with
# the tree a desktop and a packager need: the files, the lower-case links and
# manual pages in English and Chinese that man reads without a warning.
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
usr/share/man/zh_CN/man1/Quandrel.1.gz
usr/share/metainfo/$app_id.metainfo.xml
usr/bin/quandrel -> Quandrel
usr/share/man/man1/quandrel.1.gz -> Quandrel.1.gz
usr/share/man/zh_CN/man1/quandrel.1.gz -> Quandrel.1.gz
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
pages=(usr/share/man/man1/Quandrel.1.gz usr/share/man/zh_CN/man1/Quandrel.1.gz)
for gz in usr/share/doc/quandrel/changelog.gz "${pages[@]}"; do
  header=$(od -An -tx1 -N8 "$stage/$gz" | tr -d ' \n')
  [[ $header == 1f8b080000000000 ]] || fail "$gz: gzip header $header carries a name or a time stamp"
done

# The manual page in English and in Chinese: found under both names, with a
# whatis line for each, every section, and no warning from man.
declare -A locale_of=([man]=C [zh_CN]=zh_CN)
declare -A sections_of=([man]="NAME;SYNOPSIS;DESCRIPTION;KEYS;OPTIONS;FILES;EXIT STATUS"
                        [zh_CN]="名称;概要;描述;按键;选项;文件;退出状态")
declare -A whatis_of=([man]="convert whole numbers between decimal and base 36"
                      [zh_CN]="在十进制与36进制之间转换整数")
for page in "${pages[@]}"; do
  dir=$(dirname "$page")
  lang=$(basename "$(dirname "$dir")")
  for name in Quandrel quandrel; do
    found=$(MANPATH="$stage/usr/share/man" man -L "${locale_of[$lang]}" -w "$name" 2>&1) ||
      fail "man $name: $found"
    [[ $found == "$stage/$dir/"* ]] || fail "man -L ${locale_of[$lang]} $name finds $found"
    grep -qF "\"$name - ${whatis_of[$lang]}\"" <<<"$(lexgrog "$stage/$page")" ||
      fail "$page: no whatis line for $name: $(lexgrog "$stage/$page")"
  done
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$stage/$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$page: man warns: $warnings"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$stage/$page" 2>/dev/null)
  IFS=';' read -r -a sections <<<"${sections_of[$lang]}"
  for section in "${sections[@]}"; do
    grep -qx "$section" <<<"$rendered" || fail "$page has no $section section"
  done
done
echo "install tree: 13 files and 3 links as expected; both manual pages read cleanly"
