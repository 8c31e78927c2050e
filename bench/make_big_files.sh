#!/usr/bin/env bash
# A home of COUNT sparse files of 1 to 64 MiB under HOME/media/set<NNNN>/,
# a thousand-odd to a folder, with the extensions of big media, archives and
# documents (one file in 300 has an extension that decides nothing). The
# fast report's benchmarks index it.
#   bench/make_big_files.sh HOME COUNT
set -euo pipefail
home=${1:?usage: make_big_files.sh HOME COUNT}
count=${2:?usage: make_big_files.sh HOME COUNT}
exts=(mkv zip iso pdf mp4 mov tar gz 7z jpg)
per_dir=$(((count + 999) / 1000))
made=0
for ((d = 0; made < count; d++)); do
  dir=$(printf '%s/media/set%04d' "$home" "$d")
  mkdir -p "$dir"
  names=()
  for ((i = 0; i < per_dir && made < count; i++, made++)); do
    if ((made % 300 == 0)); then ext=blob; else ext=${exts[made % ${#exts[@]}]}; fi
    names+=("$dir/file$made.$ext")
  done
  truncate -s "$((1 + d % 64))M" "${names[@]}"
done
echo "made $made sparse files in $d folders" >&2
