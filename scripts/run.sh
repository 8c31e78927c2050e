#!/usr/bin/env bash
# Installs what is missing, builds, and shows the MCP server at work: it
# answers an initialize and a tools/list request, as an AI client would send.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh >/dev/null

printf '%s\n' \
  '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05","capabilities":{},"clientInfo":{"name":"quick-start","version":"1"}}}' \
  '{"jsonrpc":"2.0","method":"notifications/initialized"}' \
  '{"jsonrpc":"2.0","id":2,"method":"tools/list"}' |
  "${BUILD_DIR:-build}/mcp/tessarine-mcp"
