#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tessarine, the desktop app.
# Arguments go to the app, e.g. `scripts/app.sh --tab aiJunk`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
BENCH=0 scripts/build.sh >/dev/null

exec "${BUILD_DIR:-build}/bin/tessarine" "$@"
