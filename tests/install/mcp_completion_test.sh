#!/usr/bin/env bash
# The MCP server reads no arguments, so its bash completion must be
# registered under the program's name and offer nothing, not even the file
# names bash falls back to.
#
#   mcp_completion_test.sh COMPLETION-SCRIPT
set -uo pipefail

script=$(realpath "${1:?completion script}")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-completion-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
mkdir -p "$HOME"
cd "$scratch" && touch file-to-ignore

# shellcheck source=/dev/null
source "$script"
registered=$(complete -p tessarine-mcp 2>/dev/null) || fail "the script registers no completion for tessarine-mcp"
function=$(sed -n 's/.*-F \([^ ]*\).*/\1/p' <<<"$registered")
[ -n "$function" ] || { echo "no completion function: $registered" >&2; exit 1; }
for cur in "" - f; do
  COMP_WORDS=(tessarine-mcp "$cur")
  COMP_CWORD=1
  COMPREPLY=(stale)
  "$function" tessarine-mcp "$cur" tessarine-mcp
  [ ${#COMPREPLY[@]} -eq 0 ] || fail "'tessarine-mcp $cur': offered '${COMPREPLY[*]}'"
done

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "completion: all checks passed"
