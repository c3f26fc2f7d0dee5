#!/usr/bin/env bash
# Installs what is missing, builds Quandrel and starts it. The build goes to
# build-run/ (the presets "run"), without tests or benchmarks, so that it and
# the test command's build/ never reconfigure each other.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset run
cmake --build --preset run
exec ./build-run/app/Quandrel "$@"
