#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the release build in build/: the unit, GUI and end-to-end tests, the
#     exhaustive check, clang-tidy and the include graph, the desktop-file,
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
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
jobs=$(nproc)

echo "== release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANDREL_TESTS=ON -DQUANDREL_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build (clang, ASan + UBSan, libFuzzer)"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUANDREL_SANITIZE=ON -DQUANDREL_FUZZ=ON -DQUANDREL_TESTS=ON -DQUANDREL_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Windows build (mingw-w64), tests under Wine"
cmake --preset windows -B build-windows
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure -j "$jobs"

echo "== web build (Emscripten), tests in headless Chromium"
cmake --preset web -B build-web
cmake --build build-web -j "$jobs"
ctest --test-dir build-web --output-on-failure -j "$jobs"
