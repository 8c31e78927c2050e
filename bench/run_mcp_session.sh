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

# The server starts a background index build when the index is missing or
# stale. A session measured here is the everyday one: a home folder whose
# index is fresh. So the sessions run against a home of their own, indexed
# once beforehand.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home/home" XDG_DATA_HOME="$home/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
"$build/bin/tessarine-engine" --json index >/dev/null
# The program prints the table, then the summary: session and baseline
# medians, their difference (target: under 5 ms) and the server's peak RSS
# (target: under 8 MB).
"$build/bench/mcp_session_bench" \
  --benchmark_repetitions=30 \
  --benchmark_report_aggregates_only=true \
  "$@"
