#!/usr/bin/env bash
# Desktop app benchmarks, offscreen, on a fixture home whose cached report is
# that of a large home folder (bench/make_app_report.sh):
#   1. process start to the first frame that shows the cached report:
#      `tessarine --screenshot` grabs that frame and creates its PNG at once,
#      which first_frame_probe sees from outside (target < 400 ms);
#   2. the app's peak resident memory over the same run (target < 150 MB);
#   3. the longest stall of the UI thread while an engine streams progress
#      lines as fast as it can (app_stall_bench; target < 50 ms);
#   4. a new report on screen: the UI thread's time from the report's arrival
#      to the end of the frame that shows the overview rebuilt from it
#      (app_stall_bench without progress; target < 100 ms);
#   5. peak resident memory after every tab has been shown (app_tour_bench;
#      target < 200 MB).
# ROUNDS (default 15) runs of 1 and 2; PROGRESS_LINES (default 200000) for 3.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
BENCH=1 scripts/build.sh >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$scratch/cache QT_QPA_PLATFORM=offscreen TESSARINE_LANG=en \
       LANG=en_US.UTF-8
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/tessarine" "$XDG_DATA_HOME/tessarine"
printf '[General]\nscanApproved=true\n' >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"
report=$scratch/report.json
bench/make_app_report.sh "$HOME" >"$report"
# Build the engine's index once, so the refresh each launch starts is the
# quick one a user has after the first run.
"$build/bin/tessarine-engine" --json index >/dev/null 2>&1

rounds=${ROUNDS:-15}
frames=() exits=() rss=()
for ((i = 0; i < rounds; i++)); do
  cp "$report" "$XDG_DATA_HOME/tessarine/last_report.json"
  line=$("$build/bench/first_frame_probe" "$scratch/shot.png" \
         "$build/bin/tessarine" --screenshot "$scratch/shot.png" 2>/dev/null)
  eval "$line"  # first_frame_ms= exit_ms= peak_kib= status=
  [ "$status" = 0 ] || { echo "round $i: tessarine exited with wait status $status" >&2; exit 1; }
  frames+=("$first_frame_ms") exits+=("$exit_ms")
  rss+=("$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
range() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "–" hi }'; }
echo "process start to the first frame with the cached report: median $(median "${frames[@]}") ms (range $(range "${frames[@]}") ms, $rounds runs; target < 400 ms)"
echo "  whole run, with writing the PNG and quitting: median $(median "${exits[@]}") ms (range $(range "${exits[@]}") ms)"
echo "peak resident memory: median $(median "${rss[@]}") MB (range $(range "${rss[@]}") MB; target < 150 MB)"

cp "$report" "$XDG_DATA_HOME/tessarine/last_report.json"
BENCH_REPORT=$report PROGRESS_LINES=${PROGRESS_LINES:-200000} \
  "$build/bench/app_stall/app_stall_bench" 2>/dev/null | sed 's/^/UI thread while the engine streams progress: /'
echo "(target: max_stall_ms < 50)"

stalls=()
for ((i = 0; i < rounds; i++)); do
  cp "$report" "$XDG_DATA_HOME/tessarine/last_report.json"
  line=$(BENCH_REPORT=$report PROGRESS_LINES=0 REPORT_DELAY=0.5 \
         "$build/bench/app_stall/app_stall_bench" 2>/dev/null)
  stalls+=("$(sed -n 's/.*report_stall_ms=\([0-9-]*\).*/\1/p' <<<"$line")")
done
echo "a new report on screen (decode, rebuild, frame): median $(median "${stalls[@]}") ms (range $(range "${stalls[@]}") ms, $rounds runs; target < 100 ms)"

tours=()
for ((i = 0; i < 5; i++)); do
  cp "$report" "$XDG_DATA_HOME/tessarine/last_report.json"
  line=$(BENCH_REPORT=$report PROGRESS_LINES=0 REPORT_DELAY=60 \
         "$build/bench/app_stall/app_tour_bench" 2>/dev/null)
  tours+=("$(sed -n 's/.*peak_rss_mb=\([0-9.]*\).*/\1/p' <<<"$line")")
  echo "  tour $i: $line"
done
echo "peak resident memory after visiting every tab: median $(median "${tours[@]}") MB (range $(range "${tours[@]}") MB, 5 runs; target < 200 MB)"
