#!/usr/bin/env bash
# The desktop app on the largest report it must stay quick with
# (bench/make_app_report.sh with HUGE=1: 10,000 largest and forgotten files,
# 10,000 hoards, 300 junk items of 100 paths), offscreen: app_tour_bench
# shows every tab in sidebar order and reports the peak resident memory
# (target < 250 MB) and the longest the UI thread did not answer while the
# tabs were first shown (target < 50 ms). ROUNDS (default 5) tours.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
BENCH=1 scripts/build.sh >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$scratch/cache QT_QPA_PLATFORM=offscreen TESSARINE_LANG=en \
       LANG=en_US.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME/tessarine" "$XDG_DATA_HOME/tessarine"
printf '[General]\nscanApproved=true\n' >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"
report=$scratch/report.json
HUGE=1 bench/make_app_report.sh "$HOME" >"$report"
echo "report: $(( $(stat -c %s "$report") / 1000 )) kB"

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
rss=() stalls=()
for ((i = 0; i < ${ROUNDS:-5}; i++)); do
  cp "$report" "$XDG_DATA_HOME/tessarine/last_report.json"
  # The refresh each launch starts answers only after the tour.
  line=$(BENCH_REPORT=$report PROGRESS_LINES=0 REPORT_DELAY=120 \
         "$build/bench/app_stall/app_tour_bench" 2>/dev/null)
  echo "  tour $i: $line"
  rss+=("$(sed -n 's/.*peak_rss_mb=\([0-9.]*\).*/\1/p' <<<"$line")")
  stalls+=("$(sed -n 's/.*max_stall_ms=\([0-9]*\).*/\1/p' <<<"$line")")
done
echo "peak resident memory after every tab: median $(median "${rss[@]}") MB (target < 250 MB)"
echo "longest UI stall while the tabs were first shown: median $(median "${stalls[@]}") ms (target < 50 ms)"
