#!/usr/bin/env bash
# Installs the Debian 12 packages Quandrel needs, and only those missing.
#   scripts/install-deps.sh          what building and running need
#   scripts/install-deps.sh --test   also what the tests and benchmarks need, and the
#                                    web tests' npm packages (tests/web/package-lock.json)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-wqy-microhei libsm-dev libice-dev libxcb1-dev libwayland-dev
)
# clang, clang-tidy, clang-format and libclang-rt-dev (the sanitizer and fuzzer runtimes)
# are Debian's default LLVM, 14 on Debian 12; the unversioned packages move
# together, and the scripts call the unversioned commands.
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    googletest libgtest-dev libbenchmark-dev
    clang clang-tidy clang-format libclang-rt-dev pyflakes3 file desktop-file-utils appstream dpkg-dev lintian man-db
    fonts-dejavu-core python3-pyatspi at-spi2-core libx11-dev xvfb xauth xdotool xclip x11-utils dbus-daemon dbus-bin imagemagick
    weston qt6-wayland openbox icewm mutter kwin-x11 kwin-style-breeze xwayland kwin-wayland wmctrl libxdamage-dev libxfixes-dev libxext-dev
    fcitx5 fcitx5-modules fcitx5-chinese-addons fcitx5-pinyin fcitx5-frontend-qt6 fcitx5-module-fullwidth
    ibus ibus-libpinyin
    orca dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine locales
    msitools wixl python3-pefile
    emscripten node-terser eslint librsvg2-bin chromium chromium-driver python3-selenium
    firefox-esr python3-websockets webkit2gtk-driver
  )
fi

# One dpkg-query for all of them: a call per package took seconds.
installed=" $(dpkg-query -W -f='${db:Status-Status}:${Package} ' "${packages[@]}" 2>/dev/null || true) "
missing=()
for package in "${packages[@]}"; do
  [[ $installed == *" installed:$package "* ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  # Set behind sudo, whose env_reset would drop it from the caller's environment.
  # --force-unsafe-io: dpkg unpacks without a sync after every file, as CI
  # images do; an install cut off by a power loss is run again.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi

# The web tests' npm packages (axe-core), exactly as the lockfile pins them,
# into tests/web/node_modules. They run no install script.
if [[ "${1:-}" == "--test" ]]; then
  npm ci --prefix "$root/tests/web" --ignore-scripts --no-audit --no-fund --loglevel=error
fi
