#!/usr/bin/env bash
# Installs what is missing, builds Quandrel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANDREL_TESTS=OFF -DQUANDREL_BENCH=OFF
cmake --build build --target Quandrel
exec ./build/app/Quandrel "$@"
