#!/usr/bin/env bash
# Stands in for tessarine-engine in app_stall_bench: PROGRESS_LINES progress
# lines on standard error as fast as they can be written, then the report in
# BENCH_REPORT on standard output, REPORT_DELAY seconds later (default 0).
awk -v n="${PROGRESS_LINES:-200000}" 'BEGIN {
  for (i = 0; i < n; i++)
    printf "{\"msg\":\"Measuring folder %d of %d under /home/someone/projects\",\"pct\":%d}\n", i, n, int(i * 100 / n) > "/dev/stderr"
}'
sleep "${REPORT_DELAY:-0}"
cat "$BENCH_REPORT"
