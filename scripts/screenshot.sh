#!/usr/bin/env bash
# Makes docs/screenshot.png: the app, offscreen, in English, on a fixture home
# folder made here (never your own), with the real engine.
#   scripts/screenshot.sh [OUT.png] [TAB]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot.png}")
tab=${2:-overview}

scripts/deps.sh
BENCH=0 scripts/build.sh >/dev/null

# A fixed place, so the paths in the picture read like a home folder's.
scratch=/tmp/tessarine-screenshot
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
home=$scratch/home/alex
export HOME=$home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$home/.cache QT_QPA_PLATFORM=offscreen TESSARINE_LANG=en \
       LANG=C.UTF-8

scripts/fixture_home.sh "$home"
mkdir -p "$XDG_CONFIG_HOME/tessarine"
printf '[General]\nscanApproved=true\n' >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"

mkdir -p "$(dirname "$out")"
"${BUILD_DIR:-build}/bin/tessarine" --screenshot "$out" --tab "$tab"
echo "wrote $out"
