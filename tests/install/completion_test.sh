#!/usr/bin/env bash
# Drives a program's bash completion the way bash does (COMP_WORDS and
# COMP_CWORD, then the function the script registers for the program) through
# a table of cases, one table per program: completion/PROGRAM.cases.
#
#   completion_test.sh CASES COMPLETION-SCRIPT [PROGRAM-BINARY]
#
# The table is read as bash, in a scratch folder ($p) that is also the
# working folder, and says:
#   fixture NAME...            files in $p to complete, folders ending in /
#   expect OFFERS WORD...      completing the last WORD offers exactly OFFERS
#                              (sorted, on one line)
#   offers_each WORDS WORD...  completing the last WORD offers each of WORDS,
#                              which must not be empty
#   program ARG...             runs PROGRAM-BINARY in English (to read its help)
set -uo pipefail

cases=$(realpath "${1:?cases}")
script=$(realpath "${2:?completion script}")
binary=${3:+$(realpath "$3")}
name=$(basename "$cases" .cases)
failures=0
checks=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-completion-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share \
  XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache
p=$scratch/paths
mkdir -p "$HOME" "$p"

# shellcheck source=/dev/null
source "$script"
registered=$(complete -p "$name" 2>/dev/null) || fail "the script registers no completion for $name"
function=$(sed -n 's/.*-F \([^ ]*\).*/\1/p' <<<"${registered:-}")
[ -n "$function" ] || { echo "no completion function for $name: ${registered:-}" >&2; exit 1; }

fixture() {
  local path
  for path in "$@"; do
    case $path in
      */) mkdir -p "$p/$path" ;;
      *) mkdir -p "$(dirname "$p/$path")" && touch "$p/$path" ;;
    esac
  done
}

# Completes the words of a command line, the last one being completed, and
# prints the offers sorted on one line. COMPREPLY starts with a stale offer,
# which the function must not leave behind.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=(stale)
  "$function" "$name" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs
}

expect() {
  local want=$1 got
  shift
  checks=$((checks + 1))
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || fail "'$*': offered '$got', expected '$want'"
}

offers_each() {
  local words=$1 offered word
  shift
  checks=$((checks + 1))
  [ -n "${words//[[:space:]]/}" ] || { fail "'$*': nothing to look for (did the help change?)"; return; }
  offered=$(complete_line "$@")
  for word in $words; do
    grep -qw -- "$word" <<<"$offered" || fail "'$*': $word is not offered"
  done
}

program() {
  [ -n "$binary" ] || { fail "the table runs $name, but no program was given"; return 1; }
  TESSARINE_LANG=en "$binary" "$@"
}

cd "$p" || exit 1
# shellcheck source=/dev/null
source "$cases" || fail "the table $cases could not be read through"
[ $checks -gt 0 ] || fail "the table $cases checked nothing"

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "completion of $name: all checks passed"
