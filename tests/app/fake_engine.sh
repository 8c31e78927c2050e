#!/usr/bin/env bash
# Stands in for tessarine-engine beside the app's tests. FAKE_ENGINE picks
# what it does; FAKE_ENGINE_LOG, when set, gets one line of arguments per run.
# "hang" writes its pid to FAKE_ENGINE_PID in one step (under a draft name,
# then renamed), so a reader never meets the file empty or half written.
[ -n "${FAKE_ENGINE_LOG:-}" ] && echo "$*" >>"$FAKE_ENGINE_LOG"
case "${FAKE_ENGINE:-}" in
  args) echo -n "$*" ;;
  progress)
    {
      printf '{"pct":10,"msg":"a'; sleep 0.2; printf '"}\n'
      printf '{"msg":"x"}\n{"pct":50}\nnot json\n{"pct":7,"msg":"b"}\n'
      printf '{"pct":99,"msg":"never"}'
    } >&2
    echo -n '{"ok":true}' ;;
  fail) printf '{"pct":5,"msg":"step"}\nnot json\nboom\n' >&2; exit 3 ;;
  fail-quiet) exit 1 ;;
  empty) ;;
  crash) printf '{"msg":"about to crash","pct":10}\n' >&2; kill -SEGV $$ ;;
  crash-said) printf 'walker lost its way\n{"msg":"about to crash","pct":10}\n' >&2; kill -SEGV $$ ;;
  flood)
    # 5 MB on each pipe at once, far past what a pipe holds: a reader that
    # waits on one before the other deadlocks here, and standard error passes
    # the bytes the run keeps more than twice over.
    head -c 5000000 /dev/zero | tr '\0' 'o' &
    head -c 5000000 /dev/zero | tr '\0' 'e' >&2
    wait
    echo "last words" >&2
    [ -z "${FLOOD_FAIL:-}" ] || exit 1 ;;
  hang) echo $$ >"$FAKE_ENGINE_PID.$$" && mv -f "$FAKE_ENGINE_PID.$$" "$FAKE_ENGINE_PID"; exec sleep 600 ;;
  report)
    printf '{"pct":40,"msg":"Measuring"}\n' >&2
    sleep "${FAKE_ENGINE_DELAY:-0}"
    cat "$FAKE_ENGINE_REPORT" ;;
  report-fail) sleep "${FAKE_ENGINE_DELAY:-0}"; echo "no disk today" >&2; exit 1 ;;
  clean) cat "$FAKE_ENGINE_CLEAN" ;;
  hotspots)
    # 75 entries, largest first, depths 1 and 2 interleaved (every third at
    # depth 1), under the folder it was given (the fifth argument).
    sleep "${FAKE_ENGINE_DELAY:-0}"
    root=$5
    printf '{"root":"%s","total_bytes":75000000000,"total_human":"75.00 GB","entries":[' "$root"
    for i in $(seq 1 75); do
      depth=$(( i % 3 == 1 ? 1 : 2 ))
      bytes=$(( (76 - i) * 1000000 ))
      [ "$i" -gt 1 ] && printf ','
      printf '{"path":"%s/d%02d","depth":%d,"bytes":%d,"bytes_human":"%d.00 MB"}' \
        "$root" "$i" "$depth" "$bytes" $(( 76 - i ))
    done
    printf '],"elapsed_ms":42}' ;;
  top-files)
    printf '[{"path":"/home/u/Videos/a.mov","bytes":3000000000,"bytes_human":"3.00 GB","type_key":"type.video","type_label":"Videos"},'
    printf '{"path":"/home/u/Videos/b\xef\xbf\xbd.mp4","bytes":20000000,"bytes_human":"20.00 MB","type_key":"type.video","type_label":"Videos","last_used":1700000000,"last_used_str":"2023-11-14"}]' ;;
  *) echo "unknown FAKE_ENGINE" >&2; exit 9 ;;
esac
