#!/usr/bin/env bash
# Special check benchmark: `tessarine-engine --json special-check` on a Codex
# home with a usage ledger of 100,000 threads, a capture folder of 100,000
# files and 1,000 session logs of 100 responses each, warm, in the two modes
# the app uses (an explicit start time and since a saved baseline). Target:
# under 1 s each.
#
#   bench/run_special_check.sh [ROUNDS]
#
#   CODEX_TREE  where the home is made (default /var/tmp/tessarine-bench-codex);
#               made by make_codex_home when missing, reused otherwise
#   BUILD_DIR   build folder (default build)
#
# Reported: each run's wall time and peak RSS (GNU time's %e and %M; MB =
# 10^6 bytes), then the median of each mode.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-7}
build=${BUILD_DIR:-build}
tree=${CODEX_TREE:-/var/tmp/tessarine-bench-codex}

if [ ! -x "$build/bin/tessarine-engine" ] || [ ! -x "$build/bench/make_codex_home" ]; then
  scripts/build.sh >&2
fi
if [ -d "$tree/home/.codex" ] && [ ! -d "$tree/home/.codex/sessions" ]; then
  echo "$tree was made before the home had session logs: remove it to have it made again." >&2
  exit 1
fi
if [ ! -d "$tree/home/.codex" ]; then
  echo "Making $tree (100,000 threads, 100,000 files, 1,000 session logs of 100 responses)…" >&2
  "$build/bench/make_codex_home" "$tree" 100000 100000 1000 100
fi

export HOME="$tree/home" TMPDIR="$tree/tmp" XDG_DATA_HOME="$tree/data"
unset CODEX_HOME
engine=("$build/bin/tessarine-engine" --json --lang en special-check)
since=$(date -u -d '1 hour ago' '+%Y-%m-%d %H:%M:%SZ')
"${engine[@]}" --reset >/dev/null
"${engine[@]}" --since "$since" >/dev/null  # warms the caches

run() {  # prints "seconds kilobytes"
  /usr/bin/time -f '%e %M' "${engine[@]}" "$@" 2>&1 >/dev/null | tail -1
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

explicit=() baseline=()
for ((i = 1; i <= rounds; i++)); do
  read -r s_e m_e < <(run --since "$since")
  read -r s_b m_b < <(run --baseline)
  printf 'round %d: --since %s s (%s MB)   --baseline %s s (%s MB)\n' "$i" "$s_e" \
    "$(awk -v k="$m_e" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')" "$s_b" \
    "$(awk -v k="$m_b" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')"
  explicit+=("$s_e") baseline+=("$s_b")
done
echo "median --since:   $(printf '%s\n' "${explicit[@]}" | median) s (target < 1 s)"
echo "median --baseline: $(printf '%s\n' "${baseline[@]}" | median) s (target < 1 s)"
