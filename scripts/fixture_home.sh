#!/usr/bin/env bash
# fixture_home.sh HOME: fills HOME (which must be empty or missing) with what
# the app's screens show: large files the index lists (sparse, so they cost no
# disk), files not opened for years, AI and developer junk of every tier with
# real bytes (which the walks measure), a loose model file, and heavy folders
# (about 5 GB of the disk).
set -euo pipefail
home=${1:?usage: fixture_home.sh HOME}
mkdir -p "$home"

# big PATH SIZE LAST_OPENED: a sparse file, last read on that date.
big() { mkdir -p "$(dirname "$home/$1")"; truncate -s "$2" "$home/$1"; touch -d "$3" "$home/$1"; }
# real PATH BYTES: a file with real content.
real() { mkdir -p "$(dirname "$home/$1")"; head -c "$2" /dev/zero | tr '\0' 'x' >"$home/$1"; }

big Videos/wedding-2019-4k.mov 3400M "2023-02-01"
big Videos/screen-recordings/demo-final.mp4 1200M "2026-11-20"
big Downloads/ubuntu-24.04-desktop-amd64.iso 5800M "2024-06-10"
big Downloads/old-backup.tar.gz 2100M "2022-09-30"
big Pictures/raw/IMG_0001.dng 260M "2026-12-01"
big Music/flac/album.flac 320M "2025-01-15"
big Documents/scans/tax-2021.pdf 140M "2021-04-12"
big models/llama-3-8b.Q4_K_M.gguf 4700M "2025-03-02"

# Junk: confidence 9 (pip and npm caches), 8 (node_modules), 7 (a virtual
# environment), 6 (the Hugging Face cache); the loose model above is 4.
real .cache/pip/http/a/b/wheel 6000000
real .npm/_cacache/content-v2/sha512/ab/blob 9000000
real code/webapp/node_modules/react/cjs/react.js 7000000
real code/webapp/node_modules/lodash/lodash.js 3000000
real code/tool/.venv/lib/python3.11/site-packages/numpy/core.so 11000000
real .cache/huggingface/hub/models--tiny/blobs/a.safetensors 24000000
# Developer junk: a Go build cache and Python bytecode (9), the Cargo registry
# (7), a Rust toolchain (5); code/rust-app/target below is a build product (9).
real .cache/go-build/ab/abcdef0123-d 4000000
real code/tool/tool/__pycache__/cli.cpython-311.pyc 2000000
real .cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde-1.0.200.crate 5000000
real .rustup/toolchains/stable-x86_64-unknown-linux-gnu/lib/librustc_driver.so 30000000

# Heavy folders (a gibibyte and more on disk): the blocks are allocated
# without being written, which is quick and counts as used space.
held() { mkdir -p "$(dirname "$home/$1")"; fallocate -l "$2" "$home/$1"; }
real code/rust-app/target/debug/deps/app 15000000
held Documents/projects/thesis/recordings.bin 1300M
held Pictures/2024/album.bin 1700M
held .local/share/Steam/steamapps/common/game.pak 2200M
touch "$home/code/rust-app/Cargo.toml"
