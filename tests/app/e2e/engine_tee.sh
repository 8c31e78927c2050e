#!/usr/bin/env bash
# Sits where the app looks for its engine and runs the real one, keeping a
# copy of each run's standard output so the test can compare what the app
# stored with what the engine printed.
set -o pipefail
"$REAL_ENGINE" "$@" | tee "$ENGINE_COPY"
