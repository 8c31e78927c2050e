#!/usr/bin/env bash
# make_app_report.sh HOME_PREFIX: prints a report as the engine would for a
# large home folder — 30 largest files, 30 forgotten ones, every junk
# category with its heaviest paths, 13 hoards — with paths under HOME_PREFIX.
# HUGE=1 makes the largest report the app must stay quick with: 10,000
# largest and 10,000 forgotten files, 10,000 hoards and 300 junk items of
# 100 paths each (about 9 MB).
set -euo pipefail
home=$1
if [ "${HUGE:-0}" = 1 ]; then
  n_files=10000 n_hoards=10000 n_items=300 n_paths=100
else
  n_files=30 n_hoards=13 n_items=14 n_paths=10
fi
types=(video image audio document archive app disk_image code data other)
files() {  # files NAME COUNT
  local sep="" i
  for ((i = 0; i < $2; i++)); do
    local t=${types[i % 10]} b=$(( (n_files + 10 - i) * 12345678 ))
    printf '%s{"path":"%s/%s/file-%05d.bin","bytes":%d,"bytes_human":"%d.00 MB","type_key":"type.%s","type_label":"%s","last_used":1600000000,"last_used_str":"2020-09-13"}' \
      "$sep" "$home" "$1" "$i" "$b" $((b / 1000000)) "$t" "$t"
    sep=,
  done
}
paths() {  # paths PREFIX COUNT
  local sep="" i
  for ((i = 0; i < $2; i++)); do
    printf '%s{"path":"%s/%s-%05d","bytes":%d,"bytes_human":"%d.00 MB"}' "$sep" "$home" "$1" "$i" $(( ($2 + 10 - i) * 9876543 )) $(( ($2 + 10 - i) * 9 ))
    sep=,
  done
}
rules=(ollama hf_cache pip_cache venv conda_envs node_modules docker xcode npm_cache brew_cache
       claude_vm codex_runtimes simulator_devices model_files)
tiers=(zero low mid adv)
printf '{"volume":{"total_bytes":1000000000000,"total_human":"1.00 TB","free_bytes":100000000000,"free_human":"100.00 GB","used_bytes":900000000000,"used_human":"900.00 GB","purgeable_bytes":0,"purgeable_human":"0 B","free_after_purge_bytes":100000000000,"free_after_purge_human":"100.00 GB","snapshots":[]},'
printf '"types":['
sep=""
for t in "${types[@]}"; do printf '%s{"key":"type.%s","label":"%s","bytes":5000000000,"bytes_human":"5.00 GB","count":321}' "$sep" "$t" "$t"; sep=,; done
printf '],"top":[%s],"forgotten":[%s],' "$(files top "$n_files")" "$(files old "$n_files")"
printf '"ai_junk":{"total_bytes":%d,"total_human":"x","items":[' $((n_items * 5000000000))
sep=""
for ((r = 0; r < n_items; r++)); do
  rule=${rules[r % ${#rules[@]}]}-$r
  printf '%s{"rule":"%s","label":"%s","bytes":5000000000,"bytes_human":"5.00 GB","count":%d,"confidence":%d,"confidence_label":"High","tier":"%s","reason":"Rebuilt on the next run","top_paths":[%s]}' \
    "$sep" "$rule" "$rule" "$n_paths" $(( r % 10 + 1 )) "${tiers[r % 4]}" "$(paths "$rule" "$n_paths")"
  sep=,
done
per_tier=$(( n_items / 4 ))
printf '],"absent":[],"tiers":['
sep=""
for t in "${tiers[@]}"; do
  printf '%s{"tier":"%s","bytes":%d,"bytes_human":"x","count":%d}' "$sep" "$t" $((per_tier * 5000000000)) "$per_tier"
  sep=,
done
printf '],"reclaimable_bytes":%d,"reclaimable_human":"x","note":"n","elapsed_ms":4000},' $((2 * per_tier * 5000000000))
printf '"hoards":{"entries":[%s],"inaccessible":["%s/locked"],"complete":true,"total_bytes":300000000000,"total_human":"300.00 GB","measured_total_bytes":400000000000,"elapsed_ms":9000},' "$(paths hoard "$n_hoards")" "$home"
printf '"reclaimable_bytes":%d,"reclaimable_human":"x","index_degraded":false,"unmeasured_bytes":12345678901,"unmeasured_human":"12.35 GB","freed_total_bytes":5000000000,"freed_total_human":"5.00 GB","elapsed_ms":15234,"lang":"en"}\n' $((2 * per_tier * 5000000000))
