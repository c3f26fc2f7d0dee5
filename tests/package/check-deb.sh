#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (any error, warning or
# pedantic tag fails), installs it with apt, starts the installed program
# under Xvfb through the end-to-end driver, also by its lower-case name, and
# removes the package.
# Needs root (it installs a package); exits 77 (skipped) otherwise.
# Usage: check-deb.sh BUILD_DIR E2E_SCRIPT CLOSER MANAGER RESOURCES
set -euo pipefail
build=$1 e2e=$2 closer=$3 manager=$4 resources=$5
if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the package test installs a package, skipped"
  exit 77
fi
if dpkg-query -W -f='${Status}' quandrel 2>/dev/null | grep -q 'install ok installed'; then
  echo "quandrel is installed already; not touching it, skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'apt-get remove -y -q quandrel >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$work"/quandrel_*.deb)
dpkg-deb --field "$deb" Depends
# lintian's findings go to stdout; its notice that it runs as root is dropped.
lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb" \
  2> >(grep -v 'running with root privileges' >&2) ||
  { echo "lintian found errors, warnings or pedantic tags (above)"; exit 1; }
echo "lintian: clean"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
test -x /usr/bin/Quandrel
test "$(readlink /usr/bin/quandrel)" = Quandrel
test -f /usr/share/applications/org.quandrel.Quandrel.desktop
# The installed program converts both ways (button 1001 and 1003) and keeps
# what is pasted: a short scenario, since the full conversion table runs
# against the build.
python3 "$e2e" --program /usr/bin/Quandrel --closer "$closer" --manager "$manager" \
  --resources "$resources" --artifacts "$build/tests/package/failures" pasting_is_limited_not_filtered
python3 "$(dirname "$e2e")/command_link.py" --program /usr/bin/Quandrel --link /usr/bin/quandrel \
  --closer "$closer" --resources "$resources" --artifacts "$build/tests/package/failures"
