#!/usr/bin/env bash
# Installs the Debian packages this project needs to build, test and
# benchmark, skipping those already present. Uses sudo when not root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libtbb-dev libcli11-dev libmagic-dev shared-mime-info
  libgtest-dev libgmock-dev libbenchmark-dev
  trash-cli
  afl++
  # The app's fonts: Latin, Han and kana, and the symbols.
  fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont
)
# The MCP client test talks to the server through the official SDK, from npm.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
