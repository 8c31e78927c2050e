#!/usr/bin/env bash
# make_app_report.sh HOME_PREFIX: prints a report as the engine would for a
# large home folder — 30 largest files, 30 forgotten ones, every junk
# category with its heaviest paths, 13 hoards — with paths under HOME_PREFIX.
set -euo pipefail
home=$1
types=(video image audio document archive app disk_image code data other)
files() {  # files NAME COUNT
  local sep="" i
  for ((i = 0; i < $2; i++)); do
    local t=${types[i % 10]} b=$(( (40 - i) * 123456789 ))
    printf '%s{"path":"%s/%s/file-%02d.bin","bytes":%d,"bytes_human":"%d.00 MB","type_key":"type.%s","type_label":"%s","last_used":1600000000,"last_used_str":"2020-09-13"}' \
      "$sep" "$home" "$1" "$i" "$b" $((b / 1000000)) "$t" "$t"
    sep=,
  done
}
paths() {  # paths PREFIX COUNT
  local sep="" i
  for ((i = 0; i < $2; i++)); do
    printf '%s{"path":"%s/%s-%02d","bytes":%d,"bytes_human":"%d.00 MB"}' "$sep" "$home" "$1" "$i" $(( (20 - i) * 98765432 )) $(( (20 - i) * 98 ))
    sep=,
  done
}
rules=(ollama hf_cache pip_cache venv conda_envs node_modules docker xcode npm_cache brew_cache
       claude_vm codex_runtimes simulator_devices model_files)
printf '{"volume":{"total_bytes":1000000000000,"total_human":"1.00 TB","free_bytes":100000000000,"free_human":"100.00 GB","used_bytes":900000000000,"used_human":"900.00 GB","purgeable_bytes":0,"purgeable_human":"0 B","free_after_purge_bytes":100000000000,"free_after_purge_human":"100.00 GB","snapshots":[]},'
printf '"types":['
sep=""
for t in "${types[@]}"; do printf '%s{"key":"type.%s","label":"%s","bytes":5000000000,"bytes_human":"5.00 GB","count":321}' "$sep" "$t" "$t"; sep=,; done
printf '],"top":[%s],"forgotten":[%s],' "$(files top 30)" "$(files old 30)"
printf '"ai_junk":{"total_bytes":70000000000,"total_human":"70.00 GB","items":['
sep=""
for ((r = 0; r < ${#rules[@]}; r++)); do
  printf '%s{"rule":"%s","label":"%s","bytes":5000000000,"bytes_human":"5.00 GB","count":12,"confidence":%d,"confidence_label":"High","reason":"Rebuilt on the next run","top_paths":[%s]}' \
    "$sep" "${rules[r]}" "${rules[r]}" $(( r % 10 + 1 )) "$(paths "${rules[r]}" 10)"
  sep=,
done
printf '],"absent":[],"note":"n","confidence_scale":"s","elapsed_ms":4000},'
printf '"hoards":{"entries":[%s],"inaccessible":["%s/locked"],"complete":true,"total_bytes":300000000000,"total_human":"300.00 GB","measured_total_bytes":400000000000,"elapsed_ms":9000},' "$(paths hoard 13)" "$home"
printf '"index_degraded":false,"unmeasured_bytes":12345678901,"unmeasured_human":"12.35 GB","freed_total_bytes":5000000000,"freed_total_human":"5.00 GB","next_actions":[],"scope_notes":[],"elapsed_ms":15234,"lang":"en"}\n'
