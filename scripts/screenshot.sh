#!/usr/bin/env bash
# Screenshots of the app, offscreen, on a fixture home folder made here (never
# your own), with the real engine.
#   scripts/screenshot.sh [OUT.png] [TAB]   one tab in English (default: the
#                                           overview into docs/screenshot.png)
#   scripts/screenshot.sh --all DIR         every tab and sheet, in English,
#                                           Japanese and Traditional Chinese,
#                                           into DIR/<language>/
#   scripts/screenshot.sh --grid DIR        the same at text sizes 100, 140
#                                           and 180 % and in the smallest,
#                                           default and a large window, into
#                                           DIR/<language>/<size>-<scale>/
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build}

scripts/deps.sh
BENCH=${BENCH:-0} scripts/build.sh >/dev/null

# A fixed place, so the paths in the picture read like a home folder's.
scratch=/tmp/tessarine-screenshot
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
home=$scratch/home/alex
export HOME=$home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$home/.cache QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
       TMPDIR=$scratch/tmp
# Developer tools' own folder variables would point the junk inventory at
# the real caches and toolchains: empty counts as unset. The build lists
# them, as the junk rules name them.
while read -r var; do
  export "$var="
done <"$build/tool_folder_variables.txt"
scripts/fixture_home.sh "$home"
# A busy Codex home and its capture pipeline, for the special check.
scripts/fixture_codex.sh "$home" "$TMPDIR"
mkdir -p "$XDG_CONFIG_HOME/tessarine"
printf '[General]\nscanApproved=true\n' >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"

if [ "${1:-}" != --all ] && [ "${1:-}" != --grid ]; then
  out=$(realpath -m "${1:-docs/screenshot.png}")
  mkdir -p "$(dirname "$out")"
  TESSARINE_LANG=en "$build/bin/tessarine" --screenshot "$out" --tab "${2:-overview}"
  echo "wrote $out"
  exit 0
fi

mode=$1
dir=$(realpath -m "${2:?usage: screenshot.sh --all|--grid DIR}")
tabs=$(LANG=C.UTF-8 TESSARINE_LANG=en "$build/bin/tessarine" --help |
       sed -n '1s/.*--tab \([A-Za-z|]*\).*/\1/p' | tr '|' ' ')
# One picture per tab, then the sheets, opened the way a user opens them,
# by the end-to-end test, for one language, window size and text size.
shoot() {
  local lang=$1 size=$2 scale=$3 out=$4 tab
  mkdir -p "$out"
  printf '[General]\nscanApproved=true\ntessarineUIScale=%s\n' "$scale" \
    >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"
  for tab in $tabs; do
    TESSARINE_LANG=$lang "$build/bin/tessarine" --screenshot "$out/tab-$tab.png" --tab "$tab" \
      ${size:+--size "$size"}
  done
  TESSARINE_LANG=$lang APP_E2E_SHOTS=$out APP_E2E_SIZE=$size APP_E2E_SCALE=$scale \
    REAL_ENGINE=$root/$build/bin/tessarine-engine \
    "$build/tests/app/e2e/tessarine_screens_e2e" >/dev/null 2>&1 ||
    echo "the end-to-end run in $lang ($size, $scale) failed; its sheets may be missing" >&2
}

for lang in en ja zh-TW; do
  # The first run scans; later ones start from its cached report.
  if [ "$mode" = --all ]; then
    shoot "$lang" "" 1 "$dir/$lang"
    continue
  fi
  for size in 760x520 980x680 1600x1000; do
    for scale in 1 1.4 1.8; do
      shoot "$lang" "$size" "$scale" "$dir/$lang/$size-$(awk "BEGIN { print $scale * 100 }")"
    done
  done
done
echo "wrote $(find "$dir" -name '*.png' | wc -l) screenshots under $dir"
