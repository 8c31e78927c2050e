#!/usr/bin/env bash
# Walk benchmark: `tessarine-engine hotspots TREE --depth 0` against GNU du and
# gdu on a synthetic home folder of about a million files.
#
#   bench/run_walk.sh [--cold] [--realtime] [--rounds N]
#
#   TREE        the tree (default /var/tmp/tessarine-bench-home); made by
#               make_home_tree when missing, reused otherwise
#   SCALE       make_home_tree's scale when it makes the tree (default 1)
#   BUILD_DIR   build folder (default build)
#
# Warm (default): one untimed run of each tool fills the caches, then 7
# rounds each run the three tools in an order rotated from round to round.
# --cold drops the page, dentry and inode caches before every run (root
# only, or sudo), runs 3 rounds and sweeps TESSARINE_WALK_THREADS over
# 2, 4, 8, 16 and 32 for the engine. It slows the whole machine: run it rarely.
# --realtime (root only) runs every timed command under SCHED_FIFO
# (`chrt -f 10`): on a machine busy with other work, each tool then gets the
# processors as if it were idle, and the other work waits meanwhile.
#
# Reported per tool: median wall time and peak RSS (GNU time's %M; MB = 10^6
# bytes); per round the ratios du/engine and gdu/engine, and their medians.
# Then the engine's total checked against find's sum of st_blocks x 512 over
# every regular file, each hard link counted, as the engine counts them.
set -euo pipefail
cd "$(dirname "$0")/.."

cold=0
realtime=0
rounds=
while [ $# -gt 0 ]; do
  case $1 in
    --cold) cold=1 ;;
    --realtime) realtime=1 ;;
    --rounds) rounds=${2:?--rounds needs a number}; shift ;;
    *) echo "usage: $0 [--cold] [--realtime] [--rounds N]" >&2; exit 2 ;;
  esac
  shift
done
rounds=${rounds:-$([ "$cold" = 1 ] && echo 3 || echo 7)}
if [ "$realtime" = 1 ] && [ "$(id -u)" != 0 ]; then
  echo "--realtime needs root" >&2
  exit 2
fi
build=${BUILD_DIR:-build}
tree=${TREE:-/var/tmp/tessarine-bench-home}
# No trailing slash: the stamp goes beside the tree, never into it.
while [[ $tree == ?*/ ]]; do tree=${tree%/}; done
scale=${SCALE:-1}

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# The comparison tools come from Debian: gdu, and GNU time for peak RSS.
missing=()
command -v gdu >/dev/null 2>&1 || missing+=(gdu)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

scripts/build.sh
engine=$build/bin/tessarine-engine
maker=$build/bench/make_home_tree

# A stamp beside the tree says it was finished; a tree without one was cut
# short and is not reused.
stamp=$tree.made
if [ ! -e "$stamp" ]; then
  if [ -e "$tree" ] && [ -n "$(ls -A "$tree" 2>/dev/null)" ]; then
    echo "$tree exists but was never finished (no $stamp): remove it first" >&2
    exit 1
  fi
  echo "making $tree (scale $scale)"
  "$maker" "$tree" "$scale" | tee "$stamp.tmp"
  # Let the writes reach the disk now rather than during the timings.
  sync
  mv "$stamp.tmp" "$stamp"
fi
echo "tree: $tree"
sed 's/^/  /' "$stamp"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

drop_caches() {
  sync
  as_root sh -c 'echo 3 > /proc/sys/vm/drop_caches'
}

# set_cmd NAME: the command line of a tool, in `cmd`. The engine at a fixed
# thread count is "engine@N".
set_cmd() {
  case $1 in
    engine) cmd=("$engine" hotspots "$tree" --depth 0) ;;
    engine@*) cmd=(env "TESSARINE_WALK_THREADS=${1#engine@}" "$engine" hotspots "$tree" --depth 0) ;;
    du) cmd=(du -s -B1 -x "$tree") ;;
    gdu) cmd=(gdu -n -s -p -x --no-prefix "$tree") ;;
  esac
}

# run_one NAME: runs the tool once, appends "wall_us rss_kib" to $work/NAME.
run_one() {
  local name=$1 start end cmd
  set_cmd "$name"
  [ "$cold" = 1 ] && drop_caches
  [ "$realtime" = 1 ] && cmd=(chrt -f 10 "${cmd[@]}")
  start=${EPOCHREALTIME/[.,]/}
  if ! /usr/bin/time -f %M -o "$work/rss" "${cmd[@]}" >"$work/out" 2>"$work/err"; then
    echo "$name failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  end=${EPOCHREALTIME/[.,]/}
  echo "$((end - start)) $(tail -n 1 "$work/rss")" >>"$work/$name"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.4f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

tools=(engine du gdu)
if [ "$cold" = 1 ]; then
  tools+=(engine@2 engine@4 engine@8 engine@16 engine@32)
else
  echo "warming the caches"
  for name in "${tools[@]}"; do
    set_cmd "$name"
    "${cmd[@]}" >/dev/null
  done
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)$([ "$realtime" = 1 ] && echo ' (runs under SCHED_FIFO)')"
for ((round = 0; round < rounds; round++)); do
  order=("${tools[@]:round % ${#tools[@]}}" "${tools[@]:0:round % ${#tools[@]}}")
  for name in "${order[@]}"; do run_one "$name"; done
  printf 'round %d: %s\n' "$((round + 1))" "$(for n in "${tools[@]}"; do
    printf '%s %.3fs  ' "$n" "$(tail -n 1 "$work/$n" | awk '{ print $1 / 1e6 }')"
  done)"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
printf '%-10s %12s %14s %14s\n' tool "median wall" "median RSS" "max RSS"
for name in "${tools[@]}"; do
  wall=$(cut -d' ' -f1 "$work/$name" | median)
  rss=$(cut -d' ' -f2 "$work/$name" | median)
  rss_max=$(cut -d' ' -f2 "$work/$name" | sort -n | tail -n 1)
  printf '%-10s %11.3fs %11.1f MB %11.1f MB\n' "$name" "$(echo "$wall" | awk '{ print $1 / 1e6 }')" \
    "$(echo "$rss" | awk '{ print $1 * 1024 / 1e6 }')" "$(echo "$rss_max" | awk '{ print $1 * 1024 / 1e6 }')"
done

# Paired ratios: each round's du (or gdu) time over the same round's engine time.
echo
for other in du gdu; do
  paste -d' ' "$work/$other" "$work/engine" | awk '{ print $1 / $3 }' >"$work/ratio-$other"
  printf '%s/engine per round: %s -> median %.2fx\n' "$other" \
    "$(awk '{ printf "%.2f ", $1 }' "$work/ratio-$other")" "$(median <"$work/ratio-$other")"
done
if [ "$cold" = 1 ]; then
  best=$(for n in engine@2 engine@4 engine@8 engine@16 engine@32; do
    echo "$(cut -d' ' -f1 "$work/$n" | median) ${n#engine@}"
  done | sort -n | head -n 1)
  printf 'best TESSARINE_WALK_THREADS: %s (median %.3fs)\n' "${best#* }" "$(echo "${best% *}" | awk '{ print $1 / 1e6 }')"
fi

# The totals. du differs by design: it adds folders' own blocks and counts
# a hard-linked file once.
echo
engine_total=$("$engine" --json hotspots "$tree" --depth 0 | grep -o '"total_bytes":[0-9]*' | cut -d: -f2)
find_total=$(find "$tree" -xdev -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%.0f", s * 512 }')
du_total=$(du -s -B1 -x "$tree" | cut -f1)
echo "engine total_bytes:           $engine_total"
echo "find, st_blocks x 512 summed: $find_total"
echo "du -s -B1 -x (for reference): $du_total"
if [ "$engine_total" = "$find_total" ]; then
  echo "totals match"
else
  echo "TOTALS DIFFER by $((engine_total - find_total)) bytes"
  exit 1
fi
