#!/usr/bin/env bash
# A Codex home with a busy background capture pipeline, for screenshots of
# the special check: every column has figures, and the pipeline's calls in
# the last hour reached no row of the usage ledger.
#   scripts/fixture_codex.sh HOME TMPDIR
# Writes HOME/.codex (config.toml, state_5.sqlite, memories/) and
# TMPDIR/chronicle (screen_recording/, model_calls.jsonl). Needs sqlite3.
set -euo pipefail
home=${1:?usage: fixture_codex.sh HOME TMPDIR}
tmp=${2:?usage: fixture_codex.sh HOME TMPDIR}
now=$(date +%s)
codex=$home/.codex
rec=$tmp/chronicle/screen_recording
mkdir -p "$codex/memories" "$rec"

cat >"$codex/config.toml" <<'TOML'
model = "gpt-5-codex"

[features]
chronicle = true
chronicle_consent_accepted = true
memories = true
TOML

# Threads: id, created (s ago), updated (s ago), working folder, tokens.
{
  echo "CREATE TABLE threads (id TEXT PRIMARY KEY, created_at INTEGER, updated_at INTEGER,"
  echo "  cwd TEXT, tokens_used INTEGER, archived INTEGER DEFAULT 0);"
  echo "BEGIN;"
  i=0
  while read -r created updated cwd tokens; do
    i=$((i + 1))
    echo "INSERT INTO threads VALUES ('t$i', $((now - created)), $((now - updated)), '$cwd', $tokens, 0);"
  done <<'ROWS'
864000 860000 /home/alex/src/site 1843220
604800 600000 /home/alex/src/site 926310
259200 250000 /home/alex/.codex/chronicle/work 48211
172800 7200 /home/alex/src/tool 2210934
86400 5400 /home/alex/src/tool 734102
2400 900 /home/alex/src/tool 112408
ROWS
  echo "COMMIT;"
} | sqlite3 "$codex/state_5.sqlite"

# Screenshots: 45 in the last hour, 30 before it, with OCR sidecars.
for i in $(seq 1 75); do
  f=$rec/frame-$i-$(date -u -d "@$((now - i * 80))" +%H%M)Z.jpg
  head -c 180000 /dev/zero >"$f"
  touch -d "@$((now - i * 80))" "$f"
done
for s in $(seq 1 12); do
  printf '{"t":%d,"text":"…"}\n' "$now" >"$rec/seg$s-display-1-latest.ocr.jsonl"
  head -c 40000 /dev/zero >"$rec/seg$s-display-1-latest.jpg"
done
for m in $(seq 1 6); do echo "summary $m" >"$codex/memories/activity-$m.md"; done

# Model calls: 38 in the last hour, 14 of them from the pipeline's folder.
calls=$tmp/chronicle/model_calls.jsonl
: >"$calls"
for i in $(seq 1 38); do
  cwd=/home/alex/src/tool
  [ $((i % 3)) -eq 0 ] && cwd=/home/alex/.codex/chronicle/work
  [ "$i" -eq 38 ] && cwd=/home/alex/.codex/chronicle/work
  printf '{"ts":%d,"cwd":"%s"}\n' $((now - i * 90)) "$cwd" >>"$calls"
done
