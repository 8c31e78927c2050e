#!/bin/sh
# Installs the Codex CLI at the version pinned in package-lock.json. When npm
# cannot (no registry, no network), says why in install_failed.txt and ends
# well, so that the peer test skips with that reason instead of failing.
cd "$(dirname "$0")" || exit 1
rm -f install_failed.txt
if npm ci --no-audit --no-fund >npm_ci.log 2>&1; then
  exit 0
fi
tail -n 20 npm_ci.log >install_failed.txt
echo "npm could not install @openai/codex; see $(pwd)/npm_ci.log" >&2
cat install_failed.txt >&2
exit 0
