#!/usr/bin/env bash
# Drives the bash completion of tessarine-engine the way bash does (COMP_WORDS
# and COMP_CWORD, then the function), and checks that it offers every command
# and option the engine's own help lists.
#
#   completion_test.sh COMPLETION-SCRIPT ENGINE
set -uo pipefail

script=${1:?completion script}
engine=${2:?tessarine-engine}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-completion-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
mkdir -p "$HOME" "$scratch/paths/albums" "$scratch/paths/apps"
touch "$scratch/paths/archive.zip"

# shellcheck source=/dev/null
source "$script"
complete -p tessarine-engine >/dev/null 2>&1 || fail "the script registers no completion for tessarine-engine"

# Completes the words of a command line, the last one being completed, and
# prints the offers sorted on one line.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tessarine_engine tessarine-engine "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

expect() {
  local want=$1 got
  shift
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || fail "'$*': offered '$got', expected '$want'"
}

p=$scratch/paths
# expected offers (sorted)                 the command line
expect "--help --json --lang -h"            tessarine-engine -
expect "--lang"                             tessarine-engine --l
expect "en ja zh-TW"                        tessarine-engine --lang ""
expect "hoards hotspots"                    tessarine-engine --json --lang en h
expect "fast-report forgotten"              tessarine-engine --lang ja f
expect "--help --min --type -h -n"          tessarine-engine top -
expect "type.data type.disk_image type.document" tessarine-engine --json top --type type.d
expect ""                                   tessarine-engine top -n ""
expect "--help -h"                          tessarine-engine index --if-stale -
expect "--help -h"                          tessarine-engine clean --yes -
expect "$p/albums $p/apps"                  tessarine-engine hotspots "$p/a"
expect "$p/albums $p/apps $p/archive.zip"   tessarine-engine clean --yes "$p/a"
# A command word after the command is a path, not a command.
expect ""                                   tessarine-engine clean rep

# Nothing the engine offers is missing from the completion.
offered_commands=$(complete_line tessarine-engine "")
for command in $("$engine" --lang en --help | awk '/^Commands:/ { on = 1; next } on && NF { print $1 }'); do
  grep -qw -- "$command" <<<"$offered_commands" || fail "the command $command is not offered"
  offered=$(complete_line tessarine-engine "$command" -)
  for option in $("$engine" --lang en "$command" --help | awk '/^ +-/ { print $1 }' | tr ',' ' '); do
    grep -qw -- "$option" <<<"$offered" || fail "$command: the option $option is not offered"
  done
done

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "completion: all checks passed"
