// The special check's record as JSON. A measure has exactly two forms,
// {"state":"known","value":N} and {"state":"unknown","reason":"..."}; optional
// fields that hold nothing are left out.

#include "tessarine/record_json.h"
#include "tessarine/utf8.h"

namespace tessarine {
namespace {

// Adds nothing when the optional is empty, so a reader tells "not measured" by the key being
// missing rather than by a null. Strings pass through utf8_lossy, as the free-text fields
// elsewhere in this file do.
template <class Json, class T>
void put_optional(Json& j, const char* key, const std::optional<T>& value) {
  if (!value) return;
  // if constexpr picks the branch at compile time, so a non-string T never instantiates the
  // utf8_lossy call.
  if constexpr (std::is_same_v<T, std::string>) {
    j[key] = utf8_lossy(*value);
  } else {
    j[key] = *value;
  }
}

// Every window field is written on each record, whatever its value. Only the mode and the two
// labels go through utf8_lossy; the epochs, elapsed seconds and flags are written as they are.
template <class Json>
Json window_json(const SpcWindow& w) {
  Json j = Json::object();
  j["mode"] = utf8_lossy(w.mode);
  j["since_epoch"] = w.since_epoch;
  j["until_epoch"] = w.until_epoch;
  j["since_label"] = utf8_lossy(w.since_label);
  j["until_label"] = utf8_lossy(w.until_label);
  j["elapsed_secs"] = w.elapsed_secs;
  j["shared_by_b_and_c"] = w.shared_by_b_and_c;
  j["baseline_missing"] = w.baseline_missing;
  return j;
}

template <class Json>
Json capture_json(const SpcCapture& c) {
  Json j = Json::object();
  // Counts go through a to_json overload (for a Measure, the known/unknown object defined below).
  // Rates go through put_optional, so a rate with no value leaves its key out.
  j["frames"] = to_json<Json>(c.frames);
  put_optional(j, "frames_per_min", c.frames_per_min);
  j["ocr_files"] = to_json<Json>(c.ocr_files);
  j["cache_bytes"] = to_json<Json>(c.cache_bytes);
  j["cache_bytes_human"] = utf8_lossy(c.cache_bytes_human);
  put_optional(j, "cache_mb_per_min", c.cache_mb_per_min);
  j["cache_is_delta"] = c.cache_is_delta;
  // Note keys are written without utf8_lossy, unlike the display texts.
  j["note_key"] = c.note_key;
  return j;
}

template <class Json>
Json billed_json(const SpcBilled& b) {
  Json j = Json::object();
  j["calls"] = to_json<Json>(b.calls);
  put_optional(j, "calls_per_min", b.calls_per_min);
  j["calls_attributed"] = to_json<Json>(b.calls_attributed);
  put_optional(j, "attribution_marker", b.attribution_marker);
  j["summaries"] = to_json<Json>(b.summaries);
  j["summaries_in_window"] = to_json<Json>(b.summaries_in_window);
  j["note_key"] = b.note_key;
  return j;
}

template <class Json>
Json ledger_json(const SpcLedger& l) {
  Json j = Json::object();
  j["source"] = utf8_lossy(l.source);
  j["sessions_total"] = to_json<Json>(l.sessions_total);
  j["tokens_total"] = to_json<Json>(l.tokens_total);
  j["sessions_in_window"] = to_json<Json>(l.sessions_in_window);
  j["tokens_in_window"] = to_json<Json>(l.tokens_in_window);
  j["sessions_touched_in_window"] = to_json<Json>(l.sessions_touched_in_window);
  j["attributed_rows_in_window"] = to_json<Json>(l.attributed_rows_in_window);
  j["attributed_rows_total"] = to_json<Json>(l.attributed_rows_total);
  j["accuracy_note_key"] = l.accuracy_note_key;
  return j;
}

template <class Json>
Json gap_json(const SpcGap& g) {
  Json j = Json::object();
  // verdict_name and tone_name give fixed names, with "unknown" and "secondary" for any value
  // their switches do not name.
  j["verdict"] = verdict_name(g.verdict);
  put_optional(j, "calls", g.calls);
  put_optional(j, "attributed_calls", g.attributed_calls);
  put_optional(j, "ledger_rows_in_window", g.ledger_rows_in_window);
  put_optional(j, "ledger_rows_total", g.ledger_rows_total);
  put_optional(j, "marker", g.marker);
  put_optional(j, "sessions_delta", g.sessions_delta);
  put_optional(j, "sessions_touched", g.sessions_touched);
  put_optional(j, "reason", g.reason);
  // The three texts are always present. compose_gap_texts clears body and detail for some
  // verdicts, and those then appear as empty strings.
  j["headline"] = utf8_lossy(g.headline);
  j["body"] = utf8_lossy(g.body);
  j["detail"] = utf8_lossy(g.detail);
  j["tone"] = tone_name(g.tone);
  return j;
}

template <class Json>
Json status_json(const SpcStatus& s) {
  Json j = Json::object();
  // Every status field but idle_pauses is optional and may be left out.
  put_optional(j, "process_running", s.process_running);
  put_optional(j, "config_enabled", s.config_enabled);
  put_optional(j, "consent_accepted", s.consent_accepted);
  put_optional(j, "config_reason", s.config_reason);
  put_optional(j, "user_idle_secs", s.user_idle_secs);
  j["idle_pauses"] = to_json<Json>(s.idle_pauses);
  return j;
}

template <class Json>
Json tool_json(const SpcTool& t) {
  Json j = Json::object();
  j["id"] = t.id;
  j["display"] = utf8_lossy(t.display);
  j["capture"] = capture_json<Json>(t.capture);
  j["billed"] = billed_json<Json>(t.billed);
  j["ledger"] = ledger_json<Json>(t.ledger);
  j["gap"] = gap_json<Json>(t.gap);
  j["status"] = status_json<Json>(t.status);
  // Notes are built as an array even when empty, so the key is always there as [].
  Json notes = Json::array();
  for (const std::string& n : t.notes) notes.push_back(utf8_lossy(n));
  j["notes"] = std::move(notes);
  return j;
}

}  // namespace

// Whether `value` is present alone decides the form. A known measure never carries its reason, and
// an unknown one never carries a value; for example, value 42 gives {"state":"known","value":42}.
template <class Json>
Json to_json(const Measure& m) {
  Json j = Json::object();
  if (m.value) {
    j["state"] = "known";
    j["value"] = *m.value;
  } else {
    j["state"] = "unknown";
    j["reason"] = utf8_lossy(m.reason);
  }
  return j;
}

template <class Json>
Json to_json(const SpecialCheckReport& r) {
  Json j = Json::object();
  j["generated_at"] = r.generated_at;
  j["window"] = window_json<Json>(r.window);
  Json tools = Json::array();
  // Tools keep the report's order, since they go into an array.
  for (const SpcTool& t : r.tools) tools.push_back(tool_json<Json>(t));
  j["tools"] = std::move(tools);
  j["read_only_note_key"] = r.read_only_note_key;
  return j;
}

// The templates are defined only in this file, so these explicit instantiations are the only Json
// types callers can link against. Another type needs its own line here.
template SortedJson to_json<SortedJson>(const Measure&);
template OrderedJson to_json<OrderedJson>(const Measure&);
template SortedJson to_json<SortedJson>(const SpecialCheckReport&);
template OrderedJson to_json<OrderedJson>(const SpecialCheckReport&);

}  // namespace tessarine
