#!/usr/bin/env bash
# Installs what is missing, builds, and answers the question: where did the
# space of your home folder go. Prints the one-page report (the first run
# builds the file index first, which takes a while on a big home folder).
# Arguments go to the engine, e.g. `scripts/run.sh --lang en`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh >/dev/null

exec "${BUILD_DIR:-build}/bin/tessarine-engine" "$@" report
