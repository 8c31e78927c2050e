#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   BUILD_DIR, SANITIZE: as for scripts/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
