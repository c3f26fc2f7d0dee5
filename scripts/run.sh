#!/usr/bin/env bash
# Installs what is missing, builds Quandrel and starts it. The build goes to
# build-run/, without tests or benchmarks, so that it and the test command's
# build/ never reconfigure each other.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANDREL_TESTS=OFF -DQUANDREL_BENCH=OFF
cmake --build build-run --target Quandrel
exec ./build-run/app/Quandrel "$@"
