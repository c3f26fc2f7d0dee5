#!/usr/bin/env bash
# Installs the build into a staging folder and compares what lands there with
# the tree a desktop needs.  Usage: check-install-tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null

expected=$(cat <<LIST
usr/bin/Quandrel
usr/share/applications/$app_id.desktop
usr/share/icons/hicolor/16x16/apps/$app_id.png
usr/share/icons/hicolor/24x24/apps/$app_id.png
usr/share/icons/hicolor/256x256/apps/$app_id.png
usr/share/icons/hicolor/32x32/apps/$app_id.png
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/metainfo/$app_id.metainfo.xml
LIST
)
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]]; then
  echo "installed tree differs:"
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
  exit 1
fi
for size in 16 24 32 48 256; do
  file "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size" ||
    { echo "the ${size} px icon is not ${size} px"; exit 1; }
done
echo "install tree: 9 files as expected"
