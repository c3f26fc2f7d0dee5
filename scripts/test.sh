#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the release build in build/: the unit, GUI and end-to-end tests, the
#     exhaustive check, the lints (clang-tidy, the include graph, pyflakes,
#     the format), the desktop-file,
#     AppStream and install-tree checks, and, as root, the Debian package;
#  2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer in
#     build-asan/: the unit and GUI tests again, the fuzzer for 30 s and the
#     monkey test (random input to the real program under Xvfb);
#  3. the Windows build (mingw-w64, x86-64) in build-windows/: the exe's
#     resources, the unit tests, the end-to-end tests and the .msi, run under
#     Wine;
#  4. the web build (Emscripten, WebAssembly) in build-web/: the unit tests
#     and the page, run in headless Chromium through Selenium.
# scripts/run.sh builds into build-run/, apart from all four.
#
# Each stage is the configure, build and test presets of its name in
# CMakePresets.json. `scripts/test.sh sanitizer` runs that stage alone (after
# the installs); `cmake --workflow --preset sanitizer` runs it without them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
jobs=$(nproc)
selected=("$@")
for name in "${selected[@]}"; do
  cmake --list-presets=test | grep -q "\"$name\"" || { echo "No stage named $name" >&2; exit 2; }
done

# stage NAME TITLE: configures, builds and tests with the presets NAME, when
# NAME was asked for, or nothing was.
stage() {
  local name=$1 title=$2
  if [[ ${#selected[@]} -gt 0 && " ${selected[*]} " != *" $name "* ]]; then
    return 0
  fi
  echo "== $title"
  cmake --preset "$name"
  cmake --build --preset "$name" -j "$jobs"
  ctest --preset "$name" -j "$jobs"
}

stage release "release build"
stage sanitizer "sanitizer build (clang, ASan + UBSan, libFuzzer)"
stage windows "Windows build (mingw-w64), tests under Wine"
stage web "web build (Emscripten), tests in headless Chromium"
