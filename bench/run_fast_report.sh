#!/usr/bin/env bash
# The fast report as a whole process, timed with hyperfine, over a home of
# BIG_FILES sparse files of 1-64 MiB (the same home as part 2 of
# run_reports.sh), with HOME and XDG_DATA_HOME pointed at folders made here.
#
#   bench/run_fast_report.sh
#
#   HOME_DIR    where the synthetic home is made, once, and kept (default
#               /var/tmp/tessarine-fast-home); a stamp HOME_DIR.made marks a
#               finished one
#   BIG_FILES   sparse files in it (default 100000)
#   BUILD_DIR   build folder (default build); SKIP_BUILD=1 skips the build
#   RUNS        timed runs (default 50)
#   BASELINE    another tessarine-engine (say, one built from an older
#               commit): timed beside this one on the same index, and their
#               --json fast-report outputs compared byte for byte, less the
#               figures that change from run to run (elapsed_ms, and the
#               volume's free and used space, which other processes move)
#
# The index is built by this build's engine. hyperfine runs each command
# without a shell (-N), so the figure is the engine's process alone.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
home=${HOME_DIR:-/var/tmp/tessarine-fast-home}
big_files=${BIG_FILES:-100000}
runs=${RUNS:-50}

command -v hyperfine >/dev/null || scripts/deps.sh
[ "${SKIP_BUILD:-0}" = 1 ] || scripts/build.sh
engine=$(realpath "$build/bin/tessarine-engine")

if [ ! -e "$home.made" ]; then
  if [ -e "$home" ]; then
    echo "$home exists but is not finished (no $home.made): remove it first" >&2
    exit 1
  fi
  echo "making $big_files sparse files under $home"
  bench/make_big_files.sh "$home" "$big_files"
  echo "$big_files files" >"$home.made"
fi

work=$(mktemp -d "$(dirname "$home")/tessarine-fast.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
"$engine" --json index >"$work/index.json"
echo "index: $(grep -o '"files":[0-9]*' "$work/index.json"), index.db" \
  "$(stat -c %s "$XDG_DATA_HOME/tessarine/index.db") bytes"

# The figures that move between two runs of the same build.
steady() {
  sed -E -e 's/"(elapsed_ms|free_bytes|used_bytes|free_after_purge_bytes)":[0-9]+/"\1":0/g' \
    -e 's/"(free_human|used_human|free_after_purge_human)":"[^"]*"/"\1":""/g'
}

commands=("$engine --json fast-report")
if [ -n "${BASELINE:-}" ]; then
  baseline=$(realpath "$BASELINE")
  "$baseline" --json fast-report | steady >"$work/baseline.json"
  "$engine" --json fast-report | steady >"$work/this.json"
  if cmp -s "$work/baseline.json" "$work/this.json"; then
    echo "outputs identical ($(wc -c <"$work/this.json") bytes, less the moving figures)"
  else
    echo "OUTPUTS DIFFER:" >&2
    diff "$work/baseline.json" "$work/this.json" >&2 || true
    exit 1
  fi
  commands+=("$baseline --json fast-report")
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine -N --warmup 3 --runs "$runs" "${commands[@]}" /bin/true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
