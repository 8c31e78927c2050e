#!/usr/bin/env bash
# Configures and builds the project with Ninja.
#   BUILD_DIR   build folder (default: build)
#   SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
#               (and without the benchmarks)
#   BENCH=0     leave the benchmarks out of a normal build
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Both switches are always given, so a folder configured once one way does
# not keep that setting for a later build asked the other way.
if [ "${SANITIZE:-0}" = 1 ]; then
  args+=(-DTESSARINE_SANITIZE=ON -DTESSARINE_BUILD_BENCH=OFF)
elif [ "${BENCH:-1}" = 0 ]; then
  args+=(-DTESSARINE_SANITIZE=OFF -DTESSARINE_BUILD_BENCH=OFF)
else
  args+=(-DTESSARINE_SANITIZE=OFF -DTESSARINE_BUILD_BENCH=ON)
fi
cmake -S . -B "$build" "${args[@]}" >/dev/null
cmake --build "$build"
