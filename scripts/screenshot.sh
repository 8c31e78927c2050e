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

# Big files the index lists (sparse: they cost no disk), and junk with real
# bytes, which the walks measure.
big() { mkdir -p "$(dirname "$home/$1")"; truncate -s "$2" "$home/$1"; touch -a -d "$3" "$home/$1"; }
real() { mkdir -p "$(dirname "$home/$1")"; head -c "$2" /dev/urandom >"$home/$1"; }
big Videos/wedding-2019-4k.mov 3400M "2023-02-01"
big Videos/screen-recordings/demo-final.mp4 1200M "2026-11-20"
big Downloads/ubuntu-24.04-desktop-amd64.iso 5800M "2024-06-10"
big Downloads/old-backup.tar.gz 2100M "2022-09-30"
big Pictures/raw/IMG_0001.dng 260M "2026-12-01"
big Music/flac/album.flac 320M "2025-01-15"
real .cache/huggingface/hub/models--tiny/blobs/a.safetensors 24000000
real .npm/_cacache/content-v2/sha512/ab/blob 9000000
real .cache/pip/http/a/b/wheel 6000000
real code/webapp/node_modules/react/cjs/react.js 7000000
real code/tool/.venv/lib/python3.11/site-packages/numpy/core.so 11000000
real code/rust-app/target/debug/deps/app 15000000
touch "$home/code/rust-app/Cargo.toml"
mkdir -p "$XDG_CONFIG_HOME/tessarine"
printf '[General]\nscanApproved=true\n' >"$XDG_CONFIG_HOME/tessarine/tessarine.conf"

mkdir -p "$(dirname "$out")"
"${BUILD_DIR:-build}/bin/tessarine" --screenshot "$out" --tab "$tab"
echo "wrote $out"
