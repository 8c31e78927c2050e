#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   BUILD_DIR, SANITIZE: as for scripts/build.sh
#   BENCH=1    build the benchmarks too (left out by default: no test runs
#              them, and they only lengthen the build)
#   TEST_JOBS  tests run at once (default: one per processor)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
BENCH=${BENCH:-0} scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"${TEST_JOBS:-$(nproc)}"
