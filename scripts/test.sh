#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the release build: unit, GUI and end-to-end tests;
#  2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer:
#     the unit tests again, and the fuzzer for a bounded time;
#  3. the Windows build (mingw-w64, x86-64): the exe's resources, the unit
#     tests, the end-to-end scenarios and the .msi, run under Wine.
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
