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
# The sparse files are all below the report's lists' thresholds, so for the
# lists (and the row check behind them) the run adds HOME/listed/: twelve
# files of 300 MiB and more for the largest files, twelve of 150 MiB and
# more last used in 2020 for the forgotten ones, and gone.mkv, the largest,
# removed once the index holds it, as a file deleted outside the program
# would be. A report then checks about 22 rows, one of them gone. The
# folder is made afresh on each run and removed at the end, so the home
# stays as other benchmarks know it. With BASELINE, the outputs are compared
# twice: before gone.mkv is removed they must be equal; after, they may
# differ only where the baseline still lists gone.mkv.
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
listed=$home/listed
trap 'rm -rf "$work" "$listed"' EXIT
export HOME=$home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
rm -rf "$listed"
mkdir -p "$listed"
for i in $(seq 0 11); do
  truncate -s $((300 + i))M "$listed/large$i.mkv"
  truncate -s $((150 + i))M "$listed/old$i.iso"
  touch -d 2020-01-01 "$listed/old$i.iso"
done
truncate -s 400M "$listed/gone.mkv"
"$engine" --json index >"$work/index.json"
echo "index: $(grep -o '"files":[0-9]*' "$work/index.json"), index.db" \
  "$(stat -c %s "$XDG_DATA_HOME/tessarine/index.db") bytes"

# The figures that move between two runs of the same build.
steady() {
  sed -E -e 's/"(elapsed_ms|free_bytes|used_bytes|free_after_purge_bytes)":[0-9]+/"\1":0/g' \
    -e 's/"(free_human|used_human|free_after_purge_human)":"[^"]*"/"\1":""/g'
}

# One row per line, for a diff that shows rows.
rows() { steady | sed -E 's/\},\{/},\n{/g'; }

commands=("$engine --json fast-report")
if [ -n "${BASELINE:-}" ]; then
  baseline=$(realpath "$BASELINE")
  "$baseline" --json fast-report | rows >"$work/baseline.json"
  "$engine" --json fast-report | rows >"$work/this.json"
  if cmp -s "$work/baseline.json" "$work/this.json"; then
    echo "outputs identical ($(wc -c <"$work/this.json") bytes, less the moving figures)"
  else
    echo "OUTPUTS DIFFER:" >&2
    diff "$work/baseline.json" "$work/this.json" >&2 || true
    exit 1
  fi
  commands+=("$baseline --json fast-report")
fi
rm "$listed/gone.mkv"
if [ -n "${BASELINE:-}" ]; then
  "$baseline" --json fast-report | rows >"$work/baseline.json"
  "$engine" --json fast-report | rows >"$work/this.json"
  echo "with gone.mkv removed behind the index's back (< baseline, > this engine):"
  diff "$work/baseline.json" "$work/this.json" || true
  if grep -q gone.mkv "$work/this.json" || ! grep -q gone.mkv "$work/baseline.json"; then
    echo "gone.mkv: expected in the baseline's lists only" >&2
    exit 1
  fi
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine -N --warmup 3 --runs "$runs" "${commands[@]}" /bin/true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
