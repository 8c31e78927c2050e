#!/usr/bin/env bash
# Checks what a user's system receives from Tessarine: the desktop and
# AppStream files, the art as the app draws it, the programs' man pages, an
# installation into a prefix, and the Debian package.
#
#   install_test.sh validate|art|wmclass|prefix|deb
#   install_test.sh man engine|app|mcp
#
# Environment (set by tests/install/CMakeLists.txt):
#   TESSARINE_SOURCE_DIR  the repository
#   TESSARINE_BUILD_DIR   a configured and built build folder
#   TESSARINE_SVG_CHECK   the tessarine_svg_check program (art only)
set -uo pipefail

src=${TESSARINE_SOURCE_DIR:?}
build=${TESSARINE_BUILD_DIR:-}
resources=$src/app/resources
# The app's reverse-DNS id: the name of its desktop file, AppStream file and
# icon.
app_id=io.github.tessarine.Tessarine
desktop_file=$resources/$app_id.desktop
metainfo_file=$resources/$app_id.metainfo.xml
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Sends a signal to PID only while it is a child of this shell: never to a
# pid of 0 or below (kill takes those for a whole process group), nor to a
# process that got the pid after our child ended and bash reaped it.
#   signal_own_child SIGNAL PID
signal_own_child() {
  local sig=$1 pid=$2 parent
  [[ $pid =~ ^[0-9]+$ ]] && ((pid > 0)) || return 1
  # The parent's pid follows the state, after the last ')' of the name.
  parent=$(sed -n 's/.*) . \([0-9]*\) .*/\1/p' "/proc/$pid/stat" 2>/dev/null)
  [ "$parent" = "$BASHPID" ] && kill -s "$sig" "$pid" 2>/dev/null
}

# A scratch folder that is also the home of every program run here, so no
# run sees the real home, data folder or Trash.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

expect_files() {
  local root=$1 rel
  shift
  for rel in "$@"; do
    [ -f "$root/$rel" ] || fail "$root: $rel is missing"
  done
}

# What an installation holds, relative to its prefix.
installed_files=(
  bin/tessarine
  bin/tessarine-engine
  bin/tessarine-mcp
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/icons/hicolor/48x48/apps/$app_id.png
  share/icons/hicolor/128x128/apps/$app_id.png
  share/icons/hicolor/256x256/apps/$app_id.png
  share/man/man1/tessarine.1.gz
  share/man/man1/tessarine-engine.1.gz
  share/man/man1/tessarine-mcp.1.gz
  share/bash-completion/completions/tessarine
  share/bash-completion/completions/tessarine-engine
  share/bash-completion/completions/tessarine-mcp
  share/doc/tessarine/copyright
)

check_validate() {
  local out
  # desktop-file-validate exits 0 on warnings; a warning is a fault here too.
  out=$(desktop-file-validate "$desktop_file" 2>&1)
  if [ $? -ne 0 ] || grep -Eq 'error|warning' <<<"$out"; then
    fail "desktop-file-validate: $out"
  fi
  out=$(appstreamcli validate --no-net "$metainfo_file" 2>&1) || fail "appstreamcli validate: $out"
  # The pieces that must name each other: the component's id, the launchable
  # desktop file, the desktop file's icon and the name the app gives Qt as
  # its desktop file's, by which Wayland matches its windows.
  grep -q "<id>$app_id</id>" "$metainfo_file" || fail "the metainfo's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$metainfo_file" || fail "the metainfo does not launch $app_id.desktop"
  grep -qx "Icon=$app_id" "$desktop_file" || fail "the desktop file's icon is not $app_id"
  grep -qF "setDesktopFileName(QStringLiteral(\"$app_id\"))" "$src/app/src/main.cpp" ||
    fail "the app does not give Qt $app_id as its desktop file name"
}

# The desktop file's StartupWMClass must be the window class the app's
# windows carry, or docks and task bars show the running app apart from its
# launcher. The app runs on a virtual X server; the check runs inside it.
check_wmclass() {
  local out
  if ! out=$(xvfb-run -a -s "-screen 0 1280x800x24" "$0" wmclass-inside-x 2>&1); then
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}

check_wmclass_inside_x() {
  local app=$build/bin/tessarine want got="" i pid
  want=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
  QT_QPA_PLATFORM=xcb "$app" >"$scratch/app.log" 2>&1 &
  pid=$!
  for ((i = 0; i < 300; i++)); do  # up to 30 s: a sanitizer build starts slowly
    [ -z "$got" ] || break
    sleep 0.1
    # The app is the only client of this X server: the first window that
    # carries a class (instance and class, in parentheses) is its own.
    got=$(xwininfo -root -children 2>/dev/null | sed -n 's/.*: ("[^"]*" "\([^"]*\)").*/\1/p' | head -n 1)
  done
  signal_own_child TERM "$pid"
  wait "$pid" 2>/dev/null
  [ -n "$got" ] || { fail "no window of the app appeared: $(cat "$scratch/app.log")"; return; }
  [ "$got" = "$want" ] || fail "the app's window class is $got, the desktop file's StartupWMClass $want"
}

check_art() {
  local svg args=()
  for svg in "$src"/app/resources/art/*.svg "$resources/$app_id.svg"; do
    rsvg-convert -w 96 -h 96 "$svg" -o "$scratch/$(basename "$svg").png" || fail "rsvg-convert $svg"
    args+=("$svg" "$scratch/$(basename "$svg").png")
  done
  QT_QPA_PLATFORM=offscreen "${TESSARINE_SVG_CHECK:?}" "${args[@]}" || fail "the art as Qt draws it"
}

# A man page is clean to groff and mentions every word its program lists:
# the engine's commands and options, the app's options and tabs, the MCP
# server's tools.
check_man() {
  local page words
  case ${1:-} in
    engine)
      page=$src/engine/dist/tessarine-engine.1
      words=$(engine_commands "$build/bin/tessarine-engine"; engine_options "$build/bin/tessarine-engine") ;;
    app)
      page=$src/app/dist/tessarine.1
      words=$(app_options "$build/bin/tessarine"; app_tabs "$build/bin/tessarine") ;;
    mcp)
      page=$src/mcp/dist/tessarine-mcp.1
      words=$(mcp_tools "$build/bin/tessarine-mcp") ;;
    *)
      fail "man: which page? engine, app or mcp"
      return ;;
  esac
  [ -n "$words" ] || { fail "the program listed nothing to look for in $page"; return; }
  local warnings text word
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  for word in $words; do
    grep -qF -- "$word" <<<"$text" || fail "$page does not mention $word"
  done
}

# The commands and options the engine's own help lists.
engine_commands() {
  "$1" --lang en --help | awk '/^Commands:/ { on = 1; next } on && NF { print $1 }'
}
engine_options() {
  local command
  "$1" --lang en --help | awk '/^ +-/ { print $1 }' | tr ',' '\n'
  for command in $(engine_commands "$1"); do
    "$1" --lang en "$command" --help | awk '/^ +-/ { print $1 }' | tr ',' '\n'
  done | sort -u
}

# The options and tabs the app's own help lists: option lines begin with a
# dash, the tabs stand after --tab in the usage line, split by bars.
app_options() {
  TESSARINE_LANG=en "$1" --help | awk '/^ +-/ { print $1 }'
}
app_tabs() {
  TESSARINE_LANG=en "$1" --help | sed -n 's/.*--tab \([^]]*\)\].*/\1/p' | tr '|' '\n'
}

# The tools the MCP server lists when asked. A copy of the server runs alone
# in a scratch folder, so it finds no engine beside it to start an index
# build that would outlive this script.
mcp_tools() {
  mkdir -p "$scratch/mcp"
  cp "$1" "$scratch/mcp/tessarine-mcp" || return
  echo '{"jsonrpc":"2.0","id":1,"method":"tools/list"}' | "$scratch/mcp/tessarine-mcp" |
    grep -o '"name": *"[^"]*"' | sed 's/.*"\([^"]*\)"$/\1/'
}

check_prefix() {
  local prefix=$scratch/prefix out
  out=$(cmake --install "$build" --prefix "$prefix" 2>&1) || { fail "cmake --install: $out"; return; }
  expect_files "$prefix" "${installed_files[@]}"
  local program
  for program in tessarine tessarine-engine tessarine-mcp; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
    # An installed program must not look for libraries in the build tree.
    if readelf -d "$prefix/bin/$program" 2>/dev/null | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
      fail "$program keeps a run path into the build folder"
    fi
  done
  # The man pages are installed compressed; each must read back as its source.
  local page
  for page in app/dist/tessarine.1 engine/dist/tessarine-engine.1 mcp/dist/tessarine-mcp.1; do
    gzip -dc "$prefix/share/man/man1/${page##*/}.gz" 2>/dev/null | cmp -s - "$src/$page" ||
      fail "the installed ${page##*/} is not the page of the source tree"
  done
  check_installed_engine "$prefix"
  check_installed_app "$prefix"
}

check_installed_engine() {
  local prefix=$1 tree=$scratch/tree out
  mkdir -p "$tree/sub"
  head -c 200000 /dev/zero >"$tree/sub/file"
  out=$(cd "$scratch" && "$prefix/bin/tessarine-engine" --json --lang en hotspots "$tree" 2>"$scratch/stderr")
  local status=$?
  [ $status -eq 0 ] || fail "the installed engine exited $status: $(cat "$scratch/stderr")"
  grep -qF "\"root\":\"$tree\"" <<<"$out" || fail "the installed engine's hotspots record has no root $tree: $out"
  grep -qF "\"path\":\"$tree/sub\"" <<<"$out" || fail "the installed engine's hotspots record misses $tree/sub: $out"
}

# The installed desktop app, run from the prefix.
check_installed_app() {
  local prefix=$1 missing
  missing=$(ldd "$prefix/bin/tessarine" 2>&1 | grep 'not found')
  [ -z "$missing" ] || fail "the installed app misses libraries: $missing"
  # It finds its engine beside itself and draws a report of a small home.
  local home=$scratch/app-home shot=$scratch/app.png
  mkdir -p "$home/home" "$home/config" "$home/data" "$home/cache"
  head -c 300000 /dev/zero >"$home/home/file"
  if ! (cd "$scratch" && env HOME="$home/home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen \
        TESSARINE_LANG=en "$prefix/bin/tessarine" --screenshot "$shot" >"$scratch/app.log" 2>&1); then
    fail "the installed app's screenshot run failed: $(cat "$scratch/app.log")"
    return
  fi
  [ -s "$shot" ] || fail "the installed app wrote no screenshot"
  [ -s "$home/data/tessarine/last_report.json" ] || fail "the installed app kept no report"
}

check_deb() {
  local out=$scratch/deb log
  log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1) || { fail "cpack: $log"; return; }
  local debs=("$out"/tessarine_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single tessarine_*.deb in $out: $(ls "$out")"
    return
  fi
  local deb=${debs[0]} listing rel
  listing=$(dpkg-deb -c "$deb") || { fail "dpkg-deb -c $deb"; return; }
  for rel in "${installed_files[@]}"; do
    grep -qE " \./usr/$rel\$" <<<"$listing" || fail "the package has no /usr/$rel"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = tessarine ] || fail "the package is not named tessarine"
  [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "the package's section is not utils"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
  local depends recommends
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  # Found by dpkg-shlibdeps, and named by hand for what it cannot see.
  for rel in 'libqt6core6 ' 'libqt6qml6 ' libsqlite3-0 libtbb12 \
             qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-shapes, \
             qml6-module-qtqml-workerscript, qml6-module-qt-labs-folderlistmodel, \
             libqt6svg6, fonts-material-design-icons-iconfont; do
    grep -qF -- "$rel" <<<"$depends, " || fail "Depends lacks ${rel%[ ,]}: $depends"
  done
  # Libraries the core opens by name at run time, unseen by dpkg-shlibdeps,
  # and fonts the app falls back to.
  for rel in libmagic1 libsystemd0 fonts-noto-cjk; do
    grep -qF -- "$rel" <<<"$recommends" || fail "Recommends lacks $rel: $recommends"
  done
  # The package's changelog (a native package's: changelog.gz) opens with
  # an entry for the package's own version, which lintian does not compare.
  local version entry
  version=$(dpkg-deb -f "$deb" Version)
  entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tessarine/changelog.gz | gzip -dc | head -n 1)
  [[ $entry == "tessarine ($version) "* ]] ||
    fail "the changelog's first entry is not of version $version: $entry"
  # Debian's own checks of a package; a warning is a fault here too.
  log=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || fail "lintian: $log"
}

case ${1:-} in
  validate) check_validate ;;
  art) check_art ;;
  man) check_man "${2:-}" ;;
  wmclass) check_wmclass ;;
  wmclass-inside-x) check_wmclass_inside_x ;;
  prefix) check_prefix ;;
  deb) check_deb ;;
  *)
    echo "usage: $0 validate|art|wmclass|prefix|deb, or $0 man engine|app|mcp" >&2
    exit 2
    ;;
esac
[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "${1}: all checks passed"
