#!/usr/bin/env bash
# Drives the bash completion of the desktop app the way bash does (COMP_WORDS
# and COMP_CWORD, then the function), and checks that it offers every option
# and tab the app's own help lists.
#
#   app_completion_test.sh COMPLETION-SCRIPT APP
set -uo pipefail

script=${1:?completion script}
app=${2:?tessarine}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-completion-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share XDG_CONFIG_HOME=$scratch/home/.config
mkdir -p "$HOME" "$scratch/paths/shots"
touch "$scratch/paths/shot.png"

# shellcheck source=/dev/null
source "$script"
complete -p tessarine >/dev/null 2>&1 || fail "the script registers no completion for tessarine"

# Completes the words of a command line, the last one being completed, and
# prints the offers sorted on one line.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tessarine tessarine "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs
}

expect() {
  local want=$1 got
  shift
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || fail "'$*': offered '$got', expected '$want'"
}

p=$scratch/paths
# expected offers (sorted)                      the command line
expect "--help --screenshot --size --tab -h"     tessarine ""
expect "--screenshot --size"                     tessarine --s
expect "aiJunk forgotten overview specialCheck top" tessarine --tab ""
expect "specialCheck"                            tessarine --screenshot x.png --tab s
expect "--help --screenshot --size -h"           tessarine --tab top -
expect "--help --size --tab -h"                  tessarine --screenshot "$p/shot.png" -
expect "1600x1000"                               tessarine --size 1
expect "--help --screenshot --tab -h"            tessarine --size 760x520 -
expect "$p/shot.png $p/shots"                    tessarine --screenshot "$p/sh"
# After --help nothing else is read.
expect ""                                        tessarine --help -

# Nothing the app's help lists is missing from the completion.
help=$(TESSARINE_LANG=en "$app" --help) || fail "tessarine --help failed"
offered=$(complete_line tessarine "")
for option in $(awk '/^ +-/ { print $1 }' <<<"$help"); do
  grep -qw -- "$option" <<<"$offered" || fail "the option $option is not offered"
done
offered=$(complete_line tessarine --tab "")
tabs=$(sed -n 's/.*--tab \([^]]*\)\].*/\1/p' <<<"$help" | tr '|' ' ')
[ -n "$tabs" ] || fail "no tabs found in the help: $help"
for tab in $tabs; do
  grep -qw -- "$tab" <<<"$offered" || fail "the tab $tab is not offered"
done

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "completion: all checks passed"
