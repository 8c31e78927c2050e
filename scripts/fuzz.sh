#!/usr/bin/env bash
# Builds the fuzz target of the MCP server's input (GCC coverage for AFL++,
# under AddressSanitizer and UndefinedBehaviorSanitizer) and fuzzes it with
# afl-fuzz on one core.
# Fails when afl-fuzz fails or saves any crash or hang.
#
#   scripts/fuzz.sh 120s        fuzz for a time: seconds, or with an s, m or h suffix
#   scripts/fuzz.sh 10000000x   fuzz for about that many executions (x suffix)
#
#   BUILD_DIR      build folder (default: build-fuzz)
#   FUZZ_OUT       afl-fuzz output folder (default: $BUILD_DIR/findings, emptied first)
#   FUZZ_TIMEOUT   milliseconds one input may take before it counts as a hang
#                  (default: 1000)
#   FUZZ_SEED      a fixed seed for afl-fuzz's random numbers (default: random)
set -euo pipefail
cd "$(dirname "$0")/.."

limit=${1:-120s}
case "$limit" in
  *x) stop=(-E "${limit%x}") ;;
  *h) stop=(-V "$(( ${limit%h} * 3600 ))") ;;
  *m) stop=(-V "$(( ${limit%m} * 60 ))") ;;
  *s) stop=(-V "${limit%s}") ;;
  *) stop=(-V "$limit") ;;
esac
[[ "${stop[1]}" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: not a duration or count: $limit" >&2; exit 2; }

scripts/deps.sh

build=${BUILD_DIR:-build-fuzz}
out=${FUZZ_OUT:-$build/findings}
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_FUZZ=ON -DTESSARINE_SANITIZE=ON \
  -DTESSARINE_BUILD_TESTS=OFF -DTESSARINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target mcp_input_fuzzer

# Machines we share: no CPU governor check, no pinning to a core another
# fuzzer may hold, no terminal screen, and crashes are caught by afl-fuzz
# itself whatever the system does with core dumps.
export AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
# Every sanitizer report must abort, so afl-fuzz sees a crash. LSAN_OPTIONS is
# ours too: afl-fuzz's default for it switches AddressSanitizer to the slow
# unwinder for the stack of every allocation, which took half of each run.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0:print_stacktrace=1
export LSAN_OPTIONS=symbolize=0:print_suppressions=0:fast_unwind_on_malloc=1

rm -rf "$out"
mkdir -p "$out/tmp"
TMPDIR=$(cd "$out/tmp" && pwd)
export TMPDIR
seed=()
[ -n "${FUZZ_SEED:-}" ] && seed=(-s "$FUZZ_SEED")
afl-fuzz -i fuzz/corpus -o "$out" -x fuzz/mcp.dict -t "${FUZZ_TIMEOUT:-1000}" \
  "${stop[@]}" "${seed[@]}" -- "$build/fuzz/mcp_input_fuzzer"

stats=$out/default/fuzzer_stats
grep -E '^(run_time|execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs|stability) ' \
  "$stats" >&2
found=$(find "$out/default/crashes" "$out/default/hangs" -type f ! -name README.txt | wc -l)
if [ "$found" -ne 0 ]; then
  echo "fuzz.sh: $found crash or hang inputs saved under $out/default; replay one with" >&2
  echo "  $build/fuzz/mcp_input_fuzzer FILE" >&2
  exit 1
fi
