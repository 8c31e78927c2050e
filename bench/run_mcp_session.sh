#!/usr/bin/env bash
# Builds the project and runs the MCP session benchmark: the median of 30
# repetitions of one short session with tessarine-mcp, against the median of
# starting an empty C++ program, and the server's peak RSS.
#   BUILD_DIR   build folder (default: build)
# Extra arguments go to the benchmark program (e.g. --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
scripts/build.sh
# The program prints the table, then the summary: session and baseline
# medians, their difference (target: under 5 ms) and the server's peak RSS
# (target: under 8 MB).
exec "$build/bench/mcp_session_bench" \
  --benchmark_repetitions=30 \
  --benchmark_report_aggregates_only=true \
  "$@"
