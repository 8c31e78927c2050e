#!/usr/bin/env bash
# Configures and builds the project with Ninja.
#   BUILD_DIR   build folder (default: build)
#   SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${SANITIZE:-0}" = 1 ]; then
  args+=(-DTESSARINE_SANITIZE=ON -DTESSARINE_BUILD_BENCH=OFF)
fi
cmake -S . -B "$build" "${args[@]}" >/dev/null
cmake --build "$build"
