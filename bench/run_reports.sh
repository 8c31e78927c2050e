#!/usr/bin/env bash
# Report benchmarks: the engine's index build, fast report, full report and
# cleanup, each timed as a whole process with GNU time, HOME pointed at a
# synthetic home and XDG_DATA_HOME at a fresh folder (never the real ones).
#
#   bench/run_reports.sh
#
#   TREE         synthetic home made by make_home_tree (default
#                /var/tmp/tessarine-bench-home; bench/run_walk.sh makes it)
#   BUILD_DIR    build folder (default build); SKIP_BUILD=1 skips the build
#   ROUNDS       rounds of the index and cleanup comparisons (default 3)
#   FAST_RUNS    timed fast-report runs (default 20)
#   BIG_FILES    sparse files of 1 MiB and more in the fast-report home
#                (default 100000)
#   CLEAN_FILES  files in the cleanup folder (default 20000)
#   CLEAN_MB     real bytes written in it, in MB (default 2000)
#   REFRESH_ROUNDS  rounds of the report during a refresh (default 5)
#   REALTIME=1   (root) runs the timed reports of part 5 under SCHED_FIFO
#   REFRESH_IDLE=0  part 5's rebuilds at normal priority, for comparison
#   SECTIONS     which parts to run (default "1 2 3 4 5")
#
# Everything made here lives in one temporary folder beside TREE (so on the
# same file system as the tree, and the trash in its XDG_DATA_HOME on the
# same file system as the cleaned folder), removed at the end.
#
# Wall times are taken around each process with bash's EPOCHREALTIME (GNU
# time's %e has 10 ms steps, too coarse for the fast report); peak RSS is
# GNU time's %M. The fast report is timed as bash starts it directly, and
# its RSS taken from one more run under GNU time. MB = 10^6 bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
tree=${TREE:-/var/tmp/tessarine-bench-home}
rounds=${ROUNDS:-3}
fast_runs=${FAST_RUNS:-20}
big_files=${BIG_FILES:-100000}
clean_files=${CLEAN_FILES:-20000}
clean_mb=${CLEAN_MB:-2000}
refresh_rounds=${REFRESH_ROUNDS:-5}
realtime=${REALTIME:-0}
if [ "$realtime" = 1 ] && [ "$(id -u)" != 0 ]; then
  echo "REALTIME=1 needs root" >&2
  exit 2
fi

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}
if [ ! -x /usr/bin/time ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time
fi

[ "${SKIP_BUILD:-0}" = 1 ] || scripts/build.sh
engine=$(realpath "$build/bin/tessarine-engine")

if [ ! -e "$tree.made" ]; then
  echo "no finished tree at $tree (no $tree.made): make it with TREE=$tree bench/run_walk.sh" >&2
  exit 1
fi
tree=$(realpath "$tree")
echo "tree: $tree"
sed 's/^/  /' "$tree.made"

work=$(mktemp -d "$(dirname "$tree")/tessarine-reports.XXXXXX")
trap 'rm -rf "$work"' EXIT
summary=$work/summary

load() { cut -d' ' -f1-3 /proc/loadavg; }

# timed NAME HOME XDG_DATA_HOME CMD...: runs CMD once with that home and data
# folder (config folder empty), appends "wall_us rss_kib" to $work/r.NAME and
# leaves its output in $work/out.
timed() {
  local name=$1 home=$2 data=$3 start end
  shift 3
  mkdir -p "$data" "$work/config"
  start=${EPOCHREALTIME/[.,]/}
  if ! env HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config" \
      /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err"; then
    echo "$name failed: $*" >&2
    tail -n 20 "$work/err" >&2
    exit 1
  fi
  end=${EPOCHREALTIME/[.,]/}
  echo "$((end - start)) $(tail -n 1 "$work/time" | cut -d' ' -f2)" >>"$work/r.$name"
}

# direct NAME HOME XDG_DATA_HOME CMD...: like timed, but bash starts CMD
# itself, with no GNU time or env in between, for timings of a few
# milliseconds where their own start-up would count; appends "wall_us 0".
direct() {
  local name=$1 home=$2 data=$3
  shift 3
  mkdir -p "$data" "$work/config"
  (
    export HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config"
    start=${EPOCHREALTIME/[.,]/}
    if ! "$@" >"$work/out" 2>"$work/err"; then
      echo "$name failed: $*" >&2
      tail -n 20 "$work/err" >&2
      exit 1
    fi
    end=${EPOCHREALTIME/[.,]/}
    echo "$((end - start)) 0" >>"$work/r.$name"
  ) || exit 1
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.0f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
med_wall() { cut -d' ' -f1 "$work/r.$1" | median; }
# median_ratio A B: the per-run ratios of the wall times of A to those of B
# (run for run), printed to standard error, and their median on standard output.
median_ratio() {
  paste -d' ' "$work/r.$1" "$work/r.$2" | awk '{ print $1 / $3 }' >"$work/ratio-$1"
  local ratio
  ratio=$(awk '{ printf "%.0f\n", $1 * 1000 }' "$work/ratio-$1" | median | awk '{ printf "%.2f", $1 / 1000 }')
  echo "$1/$2 per round: $(awk '{ printf "%.2f ", $1 }' "$work/ratio-$1")-> median ${ratio}x" >&2
  echo "$ratio"
}
max_rss() { cut -d' ' -f2 "$work/r.$1" | sort -n | tail -n 1; }
secs() { awk -v u="$1" 'BEGIN { printf "%.3f s", u / 1e6 }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k * 1024 / 1e6 }'; }
json_num() { grep -o "\"$1\":[0-9.]*" | head -n 1 | cut -d: -f2; }

# row LABEL NAME NOTE: a summary line for the runs of NAME.
row() {
  printf '%-44s %5s %12s %10s  %s\n' "$1" "$(wc -l <"$work/r.$2")" "$(secs "$(med_wall "$2")")" \
    "$(mb "$(max_rss "$2")")" "$3" >>"$summary"
}
# verdict A B: A at most B; under A B: A strictly below B.
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "met" : "MISSED" }'; }
under() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b) ? "met" : "MISSED" }'; }

want() { [[ " ${SECTIONS:-1 2 3 4 5} " == *" $1 "* ]]; }
printf '%-44s %5s %12s %10s  %s\n' measurement runs "median wall" "peak RSS" note >"$summary"

# --- 1. Index build against the directory measurement and du ---------------
if want 1; then
  echo
  echo "== 1. index build vs hotspots --depth 0 vs du ($rounds rounds)"
  echo "warming the caches"
  du -s -B1 "$tree" >/dev/null
  echo "load before: $(load)"
  tools=(index hotspots du)
  for ((round = 0; round < rounds; round++)); do
    order=("${tools[@]:round % 3}" "${tools[@]:0:round % 3}")
    for t in "${order[@]}"; do
      case $t in
        index)
          timed index "$tree" "$work/idx-$round" "$engine" --json index
          files_indexed=$(json_num files <"$work/out")
          db_size=$(stat -c %s "$work/idx-$round/tessarine/index.db") ;;
        hotspots) timed hotspots "$tree" "$work/hot" "$engine" hotspots "$tree" --depth 0 ;;
        du) timed du1 "$tree" "$work/du" du -s -B1 "$tree" ;;
      esac
    done
    echo "round $((round + 1)): index $(secs "$(tail -n 1 "$work/r.index" | cut -d' ' -f1)")," \
      "hotspots $(secs "$(tail -n 1 "$work/r.hotspots" | cut -d' ' -f1)")," \
      "du $(secs "$(tail -n 1 "$work/r.du1" | cut -d' ' -f1)")"
  done
  load1=$(load)
  echo "load after: $load1"
  ratio1=$(median_ratio index hotspots)
  rm -rf "$work"/idx-*
  echo "-- 1. index build (load after: $load1)" >>"$summary"
  row "index (first build)" index "$files_indexed files, index.db $(awk -v b="$db_size" 'BEGIN { printf "%.1f MB", b / 1e6 }')"
  row "hotspots TREE --depth 0" hotspots ""
  row "du -s -B1 TREE" du1 ""
  echo "  index/hotspots median of per-round ratios ${ratio1}x (target <= 1.3x: $(verdict "$ratio1" 1.3))" >>"$summary"
fi

# --- 2. Fast report over BIG_FILES indexed large files ---------------------
if want 2; then
  echo
  echo "== 2. fast-report with $big_files indexed files"
  big_home=$work/big-home
  bench/make_big_files.sh "$big_home" "$big_files"
  timed big-index "$big_home" "$work/big-data" "$engine" --json index
  big_indexed=$(json_num files <"$work/out")
  big_db=$(stat -c %s "$work/big-data/tessarine/index.db")
  echo "index: $big_indexed files in $(secs "$(med_wall big-index)"), index.db $big_db bytes"
  # One untimed run brings the index file into the page cache.
  env HOME="$big_home" XDG_DATA_HOME="$work/big-data" XDG_CONFIG_HOME="$work/config" \
    "$engine" --json fast-report >"$work/fast.json"
  echo "load before: $(load)"
  # Runs alternate with a program that does nothing, which shows what
  # starting any process from the shell costs on this machine.
  for ((i = 0; i < fast_runs; i++)); do
    direct fast "$big_home" "$work/big-data" "$engine" --json fast-report
    direct true "$big_home" "$work/big-data" /bin/true
  done
  timed fast-rss "$big_home" "$work/big-data" "$engine" --json fast-report
  load2=$(load)
  echo "load after: $load2"
  fast_ms=$(med_wall fast | awk '{ printf "%.1f", $1 / 1000 }')
  db_mb=$(awk -v b="$big_db" 'BEGIN { printf "%.3f", b / 1e6 }')
  {
    echo "-- 2. fast report (load after: $load2)"
    printf '%-44s %5s %12s %10s  %s\n' "index of the big-file home" 1 "$(secs "$(med_wall big-index)")" \
      "$(mb "$(max_rss big-index)")" "$big_indexed files, index.db $db_mb MB (target < 20 MB: $(under "$big_db" 20000000))"
    printf '%-44s %5s %12s %10s  %s\n' "--json fast-report" "$fast_runs" "$fast_ms ms" "$(mb "$(max_rss fast-rss)")" \
      "target < 15 ms: $(under "$fast_ms" 15); min $(cut -d' ' -f1 "$work/r.fast" | sort -n | head -n 1 | awk '{ printf "%.1f ms", $1 / 1000 }'), max $(cut -d' ' -f1 "$work/r.fast" | sort -n | tail -n 1 | awk '{ printf "%.1f ms", $1 / 1000 }')"
    printf '%-44s %5s %12s %10s  %s\n' "/bin/true, started the same way" "$fast_runs" \
      "$(med_wall true | awk '{ printf "%.1f ms", $1 / 1000 }')" "" "the cost of starting any process"
  } >>"$summary"
  rm -rf "$big_home" "$work/big-data"
fi

# --- 3. Full report over the synthetic home --------------------------------
if want 3; then
  echo
  echo "== 3. full report"
  echo "load before: $(load)"
  # The first report on a machine meets a cold disk: as root, it and one du
  # run each after the caches are dropped.
  cold_first=0
  if [ -w /proc/sys/vm/drop_caches ]; then
    cold_first=1
    sync; echo 3 >/proc/sys/vm/drop_caches
    timed report-du-cold "$tree" "$work/du" du -s -B1 "$tree"
    sync; echo 3 >/proc/sys/vm/drop_caches
  fi
  timed report-cold "$tree" "$work/rep-a" "$engine" --json report
  echo "first report, no index: $(secs "$(med_wall report-cold)")"
  timed report-index "$tree" "$work/rep-b" "$engine" --json index
  timed report-first "$tree" "$work/rep-b" "$engine" --json report
  echo "first report, index already built: $(secs "$(med_wall report-first)")"
  # Later runs (the second, third, ...) against du, in ROUNDS rounds of
  # alternating order, each round giving one ratio.
  for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
      timed report-du "$tree" "$work/du" du -s -B1 "$tree"
      timed report-second "$tree" "$work/rep-b" "$engine" --json report
    else
      timed report-second "$tree" "$work/rep-b" "$engine" --json report
      timed report-du "$tree" "$work/du" du -s -B1 "$tree"
    fi
    echo "round $((round + 1)): report $(secs "$(tail -n 1 "$work/r.report-second" | cut -d' ' -f1)")," \
      "du $(secs "$(tail -n 1 "$work/r.report-du" | cut -d' ' -f1)")"
  done
  load3=$(load)
  echo "load after: $load3"
  ratio3=$(median_ratio report-second report-du)
  peak3=$(cat "$work"/r.report-* | cut -d' ' -f2 | sort -n | tail -n 1 | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')
  {
    echo "-- 3. full report (load after: $load3)"
    if ((cold_first)); then
      first_ratio=$(awk -v a="$(med_wall report-cold)" -v b="$(med_wall report-du-cold)" 'BEGIN { printf "%.2f", a / b }')
      row "report, fresh data folder, cold caches" report-cold "${first_ratio}x one cold du (target <= 1.0x: $(verdict "$first_ratio" 1.0))"
      row "du -s -B1 TREE, cold caches" report-du-cold ""
    else
      row "report, fresh data folder (index built first)" report-cold "warm caches: drop_caches is not writable here"
    fi
    row "index alone, before the next report" report-index ""
    row "report, index present, empty caches" report-first ""
    row "report, later runs" report-second "median of per-round ratios ${ratio3}x du (target <= 0.6x: $(verdict "$ratio3" 0.6))"
    row "du -s -B1 TREE" report-du ""
    echo "  peak RSS of the part-3 runs ${peak3} MB (target < 128 MB: $(under "$peak3" 128))"
  } >>"$summary"
  rm -rf "$work"/rep-*
fi

# --- 4. Cleanup against the measurement -----------------------------------
if want 4; then
  echo
  echo "== 4. cleanup of $clean_files files, $clean_mb MB of real data"
  clean_home=$work/clean-home
  folder=$clean_home/clean-bench/big
  trash=$work/clean-data/Trash
  file_bytes=$((clean_mb * 1000000 / clean_files))
  head -c "$file_bytes" /dev/urandom >"$work/seed"
  per_dir=100
  for ((d = 0; d * per_dir < clean_files; d++)); do
    dir=$(printf '%s/part%03d' "$folder" "$d")
    mkdir -p "$dir"
    names=()
    for ((i = d * per_dir; i < (d + 1) * per_dir && i < clean_files; i++)); do names+=("$dir/blob$i"); done
    tee "${names[@]}" <"$work/seed" >/dev/null
  done
  sync
  echo "made $(find "$folder" -type f | wc -l) files, $(du -s -B1 "$folder" | cut -f1) bytes on disk"
  echo "load before: $(load)"
  for ((round = 0; round < rounds; round++)); do
    timed measure "$clean_home" "$work/clean-data" "$engine" hotspots "$folder" --depth 0
    timed clean "$clean_home" "$work/clean-data" "$engine" --json clean --yes "$folder"
    grep -q '"ok":true' "$work/out" || { echo "clean did not move $folder:" >&2; cat "$work/out" >&2; exit 1; }
    # Put it back: the one entry in the trash, and forget its info file.
    trashed=$(ls "$trash/files")
    mv "$trash/files/$trashed" "$folder"
    rm -f "$trash/info/$trashed.trashinfo"
    echo "round $((round + 1)): measurement $(secs "$(tail -n 1 "$work/r.measure" | cut -d' ' -f1)")," \
      "clean $(secs "$(tail -n 1 "$work/r.clean" | cut -d' ' -f1)")"
  done
  load4=$(load)
  echo "load after: $load4"
  ratio4=$(awk -v a="$(med_wall clean)" -v b="$(med_wall measure)" 'BEGIN { printf "%.2f", a / b }')
  {
    echo "-- 4. cleanup (load after: $load4)"
    row "hotspots FOLDER --depth 0" measure ""
    row "--json clean --yes FOLDER" clean "${ratio4}x the measurement (expected about 1x)"
  } >>"$summary"
fi

# --- 5. Deep report while the index is rebuilt at idle priority ----------
if want 5; then
  echo
  prio=$([ "${REFRESH_IDLE:-1}" = 0 ] && echo normal || echo idle)
  echo "== 5. deep report alone and during an index rebuild at $prio priority ($refresh_rounds rounds)"
  # The reports must find a fresh index, or they would wait for the build.
  unset TESSARINE_INDEX_MAX_AGE
  data=$work/refresh-data
  timed refresh-index "$tree" "$data" "$engine" --json index
  timed refresh-warm "$tree" "$data" "$engine" --json report
  rt=()
  [ "$realtime" = 1 ] && rt=(chrt -f 10)
  idle=(chrt -i 0 nice -n 19 ionice -c 3)
  [ "${REFRESH_IDLE:-1}" = 0 ] && idle=()
  # Builds back to back for as long as the report runs, started the way the
  # MCP server starts its refresh (SCHED_IDLE, nice 19, idle I/O class), on
  # the same data folder; a maximum age of 0 makes --if-stale build each time.
  rebuild_loop() {
    while [ ! -e "$work/stop" ]; do
      env HOME="$tree" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config" TESSARINE_INDEX_MAX_AGE=0 \
        "${idle[@]}" "$engine" --json index --if-stale >/dev/null 2>&1 || true
      echo >>"$work/builds"
    done
  }
  during() {
    rm -f "$work/stop"
    rebuild_loop &
    local loop=$!
    # Let the first build get past its start-up and into the walk.
    sleep 1
    timed report-during "$tree" "$data" "${rt[@]}" "$engine" --json report
    touch "$work/stop"
    wait "$loop"
  }
  : >"$work/builds"
  echo "load before: $(load)$([ "$realtime" = 1 ] && echo ' (reports under SCHED_FIFO)')"
  for ((round = 0; round < refresh_rounds; round++)); do
    if ((round % 2 == 0)); then
      timed report-alone "$tree" "$data" "${rt[@]}" "$engine" --json report
      during
    else
      during
      timed report-alone "$tree" "$data" "${rt[@]}" "$engine" --json report
    fi
    echo "round $((round + 1)): alone $(secs "$(tail -n 1 "$work/r.report-alone" | cut -d' ' -f1)")," \
      "during a rebuild $(secs "$(tail -n 1 "$work/r.report-during" | cut -d' ' -f1)")"
  done
  load5=$(load)
  echo "load after: $load5"
  ratio5=$(median_ratio report-during report-alone)
  {
    echo "-- 5. deep report during a refresh (load after: $load5$([ "$realtime" = 1 ] && echo ', reports under SCHED_FIFO'))"
    row "report, index fresh, alone" report-alone ""
    row "report during a rebuild at $prio priority" report-during \
      "median of per-round ratios ${ratio5}x alone (target <= 1.2x: $(verdict "$ratio5" 1.2)); $(wc -l <"$work/builds") builds ran"
  } >>"$summary"
fi

echo
cat "$summary"
