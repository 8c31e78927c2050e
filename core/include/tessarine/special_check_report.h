// The special check's record: what a background screen-capture pipeline of
// another app spent in a time window, set beside that app's own usage ledger.
// The engine writes it as JSON (record_json.h); the desktop app reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarine {

// A figure that was measured, or the reason it could not be.
struct Measure {
  std::optional<std::int64_t> value;  // none: unknown
  std::string reason;                 // why it is unknown; empty when known

  static Measure known(std::int64_t v) { return {v, {}}; }
  static Measure unknown(std::string why) { return {std::nullopt, std::move(why)}; }
  bool is_known() const { return value.has_value(); }
};

struct SpcWindow {
  std::string mode;  // display text of the kind of window
  std::int64_t since_epoch = 0;
  std::int64_t until_epoch = 0;
  std::string since_label;
  std::string until_label;
  std::int64_t elapsed_secs = 0;
  bool shared_by_b_and_c = true;  // columns B and C cover the same window
  bool baseline_missing = false;  // a window since the baseline was asked for, and none is saved
};

// Column A: screen capture, on the device.
struct SpcCapture {
  Measure frames;
  std::optional<double> frames_per_min;
  Measure ocr_files;
  Measure cache_bytes;
  std::string cache_bytes_human;
  std::optional<double> cache_mb_per_min;
  bool cache_is_delta = false;  // false: the folder figures are current totals
  std::string note_key = "spc.a.note";
};

// Column B: calls sent to the model.
struct SpcBilled {
  Measure calls;
  std::optional<double> calls_per_min;
  Measure calls_attributed;
  std::optional<std::string> attribution_marker;
  Measure summaries;
  Measure summaries_in_window;  // written in the window, from the memories ledger
  std::string note_key = "spc.b.note";
};

// Column C: the app's own usage ledger.
struct SpcLedger {
  std::string source;
  Measure sessions_total;
  Measure tokens_total;
  Measure sessions_in_window;
  Measure tokens_in_window;
  Measure sessions_touched_in_window;
  Measure attributed_rows_in_window;
  Measure attributed_rows_total;
  std::string accuracy_note_key = "spc.c.accuracy";
};

// What the call and ledger figures say, in the order the rules are tried.
enum class GapVerdict {
  unknown,              // not enough data to judge
  no_background_calls,  // no background model call in the window
  attributed_gap,       // attributable calls, and no matching ledger row touched
  attributed_recorded,  // attributable calls that reached the ledger
  gap,                  // calls, and the ledger did not move
  ledger_also_changed,  // calls, and the ledger moved too
};

// The verdict's name in the record: "attributed_gap", …, "unknown".
const char* verdict_name(GapVerdict verdict);

// How a verdict is set on screen: its tint.
enum class GapTone { red, green, secondary };
const char* tone_name(GapTone tone);  // "red", "green", "secondary"

// The verdict on B against C, with the figures it rests on.
struct SpcGap {
  GapVerdict verdict = GapVerdict::unknown;
  std::optional<std::int64_t> calls;
  std::optional<std::int64_t> attributed_calls;
  std::optional<std::int64_t> ledger_rows_in_window;
  std::optional<std::int64_t> ledger_rows_total;
  std::optional<std::string> marker;
  std::optional<std::int64_t> sessions_delta;
  std::optional<std::int64_t> sessions_touched;
  std::optional<std::string> reason;

  // The verdict as the user reads it, in the language asked for: composed
  // once here for the engine's page and the app alike. An empty body or
  // detail is none.
  std::string headline;
  std::string body;
  std::string detail;
  GapTone tone = GapTone::secondary;
};

struct SpcStatus {
  std::optional<bool> process_running;
  std::optional<bool> config_enabled;
  std::optional<bool> consent_accepted;
  std::optional<std::string> config_reason;  // why the configuration file could not be read
  std::optional<std::int64_t> user_idle_secs;
  Measure idle_pauses;
};

struct SpcTool {
  std::string id;
  std::string display;
  SpcCapture capture;
  SpcBilled billed;
  SpcLedger ledger;
  SpcGap gap;
  SpcStatus status;
  std::vector<std::string> notes;
};

struct SpecialCheckReport {
  std::int64_t generated_at = 0;  // seconds since 1970
  SpcWindow window;
  std::vector<SpcTool> tools;
  std::string read_only_note_key = "spc.read_only";
};

}  // namespace tessarine
