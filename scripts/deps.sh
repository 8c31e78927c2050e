#!/usr/bin/env bash
# Installs the Debian packages this project needs to build, test and
# benchmark, skipping those already present. Uses sudo when not root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libsqlite3-dev nlohmann-json3-dev libtbb-dev libcli11-dev libmagic-dev shared-mime-info
  libtomlplusplus-dev libsystemd-dev
  # Fixture ledgers for the screenshots of the special check.
  sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  # Whole-process timings of the fast report (bench/run_fast_report.sh).
  hyperfine
  trash-cli
  afl++
  # The icon's PNGs are drawn at build time; the desktop files, the man pages
  # and the Debian package are checked by the tests (dpkg-dev: cpack's
  # dpkg-shlibdeps; lintian: Debian's checks of the package), and the app's
  # window class on a virtual X server.
  librsvg2-bin desktop-file-utils appstream groff-base dpkg-dev lintian xvfb xauth x11-utils
  # The desktop app: Qt 6 Quick and the QML modules it imports (no package
  # pulls in workerscript, window or folderlistmodel, yet each is needed),
  # the icon font of its symbols and the CJK fonts of two of its languages.
  qt6-base-dev qt6-declarative-dev qt6-svg-dev libqt6svg6
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel qml6-module-qttest qml6-module-qtqml-models
  # The app's fonts: Latin, Han and kana, and the symbols.
  fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont
  # The reveal test runs on a private session bus of its own.
  dbus-daemon
  # The junk inventory's tests measure build products made by the real
  # tools: a crate built by cargo (rustc comes with it), Go's build cache,
  # and Python's bytecode caches.
  cargo golang-go python3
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
# The package manager's chatter goes to standard error: standard output
# belongs to the program a script runs after this (scripts/run.sh prints
# the report there).
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
