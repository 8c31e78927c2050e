#!/usr/bin/env bash
# Sits where the app looks for its engine and runs the real one, keeping a
# copy of each run's standard output so the test can compare what the app
# stored with what the engine printed. BROKEN_ENGINE makes it an engine
# that crashes after a progress line or hangs (its pid written to
# BROKEN_ENGINE_PID in one step, so a reader never meets it half written).
set -o pipefail
case "${BROKEN_ENGINE:-}" in
  crash) printf '{"msg":"about to crash","pct":10}\n' >&2; kill -SEGV $$ ;;
  hang) echo $$ >"$BROKEN_ENGINE_PID.$$" && mv -f "$BROKEN_ENGINE_PID.$$" "$BROKEN_ENGINE_PID"; exec sleep 600 ;;
esac
"$REAL_ENGINE" "$@" | tee "$ENGINE_COPY"
