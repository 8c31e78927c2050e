/*
 * Walks fixed rules in order, each either returning a verdict or falling through to the next. The
 * figures copied into the result are the ones the chosen verdict rests on. The short-of-data
 * result carries only a reason, plus the call count when that count is known.
 */
#include "gap_verdict.h"

namespace tessarine::spc {
namespace {

// An empty reason leaves `gap.reason` unset rather than set to empty text.
SpcGap not_enough_data(std::string reason) {
  SpcGap gap;
  gap.verdict = GapVerdict::unknown;
  if (!reason.empty()) gap.reason = std::move(reason);
  return gap;
}

}  // namespace

SpcGap gap_verdict(const SpcBilled& billed, const SpcLedger& ledger) {
  if (!billed.calls.is_known()) return not_enough_data(billed.calls.reason);
  SpcGap gap;
  gap.calls = *billed.calls.value;
  gap.marker = billed.attribution_marker;
  // Zero calls returns before any ledger figure is read, so an unknown ledger does not matter
  // here.
  if (*gap.calls == 0) {
    gap.verdict = GapVerdict::no_background_calls;
    return gap;
  }

  // An unknown attributed count reads 0 and skips this rule. For example, 5 attributed calls with
  // 0 marked rows touched in the window gives attributed_gap.
  const std::int64_t attributed = billed.calls_attributed.value.value_or(0);
  if (attributed > 0 && ledger.attributed_rows_in_window.is_known()) {
    gap.attributed_calls = attributed;
    gap.ledger_rows_in_window = ledger.attributed_rows_in_window.value;
    gap.ledger_rows_total = ledger.attributed_rows_total.value;
    gap.verdict = *gap.ledger_rows_in_window == 0 ? GapVerdict::attributed_gap : GapVerdict::attributed_recorded;
    return gap;
  }

  // The reason taken is the created-sessions count's when that is unknown, else the touched
  // count's.
  if (!ledger.sessions_in_window.is_known() || !ledger.sessions_touched_in_window.is_known()) {
    const Measure& missing =
        ledger.sessions_in_window.is_known() ? ledger.sessions_touched_in_window : ledger.sessions_in_window;
    SpcGap unknown = not_enough_data(missing.reason);
    unknown.calls = gap.calls;
    return unknown;
  }
  gap.sessions_delta = ledger.sessions_in_window.value;
  gap.sessions_touched = ledger.sessions_touched_in_window.value;
  // Unknown token growth counts as none, so only the session counts decide.
  const bool tokens_grew = ledger.tokens_in_window.value.value_or(0) > 0;
  const bool changed = *gap.sessions_delta > 0 || *gap.sessions_touched > 0 || tokens_grew;
  gap.verdict = changed ? GapVerdict::ledger_also_changed : GapVerdict::gap;
  return gap;
}

}  // namespace tessarine::spc
