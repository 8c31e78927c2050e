/*
 * Turns a gap's verdict and counts into the names, texts and tone the record shows. verdict_name
 * and tone_name give fixed identifiers. compose_gap_texts picks localized strings by verdict,
 * fills them with counts formatted by grouped, and sets the tone: red for a gap, green for
 * recorded or no calls, secondary otherwise.
 */
#include "gap_texts.h"

#include <cstdint>
#include <optional>
#include <string>

#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"

namespace tessarine {

const char* verdict_name(GapVerdict verdict) {
  switch (verdict) {
    case GapVerdict::no_background_calls: return "no_background_calls";
    case GapVerdict::attributed_gap: return "attributed_gap";
    case GapVerdict::attributed_recorded: return "attributed_recorded";
    case GapVerdict::gap: return "gap";
    case GapVerdict::ledger_also_changed: return "ledger_also_changed";
    // Unknown, and any value not listed, falls through to "unknown".
    case GapVerdict::unknown: break;
  }
  return "unknown";
}

const char* tone_name(GapTone tone) {
  switch (tone) {
    case GapTone::red: return "red";
    case GapTone::green: return "green";
    case GapTone::secondary: break;
  }
  return "secondary";
}

namespace spc {
namespace {

// A count with a comma between each group of three digits.
std::string grouped(const std::optional<std::int64_t>& value) {
  // An absent count shows as 0. For example, 1234567 gives "1,234,567" and -1234 gives "-1,234".
  const std::int64_t n = value.value_or(0);
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Commas are inserted from the right, three digits at a time, while more than three digits
  // remain to the left.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

void compose_gap_texts(SpcGap& g, Lang lang) {
  const auto t = [lang](const char* key) { return lookup_text(key, lang); };
  const std::string attributed = grouped(g.attributed_calls) + " " + t("spc.gap.attributed_calls") + " · " +
                                 grouped(g.ledger_rows_in_window) + " " + t("spc.gap.attributed_rows");
  const auto counted = [&] {
    return lookup_filled("special.cli.counted", lang,
                         {grouped(g.calls), grouped(g.sessions_delta), grouped(g.sessions_touched)});
  };
  // Body and detail are cleared first, so that text from an earlier verdict cannot survive. Only
  // attributed_gap sets a detail.
  g.body.clear();
  g.detail.clear();
  switch (g.verdict) {
    case GapVerdict::attributed_gap:
      g.headline = attributed;
      g.body = t("spc.gap.gap");
      // An absent marker shows as an empty pattern after LIKE.
      g.detail = t("spc.gap.basis") + ": cwd LIKE " + g.marker.value_or("") + "   ·   " + t("spc.gap.rows_total") +
                 " " + grouped(g.ledger_rows_total);
      g.tone = GapTone::red;
      return;
    case GapVerdict::attributed_recorded:
      g.headline = attributed;
      g.body = t("spc.gap.recorded");
      g.tone = GapTone::green;
      return;
    case GapVerdict::gap:
      g.headline = counted();
      g.body = t("spc.gap.gap");
      g.tone = GapTone::red;
      return;
    case GapVerdict::ledger_also_changed:
      g.headline = counted();
      g.body = t("spc.gap.also_changed");
      g.tone = GapTone::secondary;
      return;
    case GapVerdict::no_background_calls:
      g.headline = t("spc.gap.none");
      g.tone = GapTone::green;
      return;
    case GapVerdict::unknown:
      break;
  }
  // The unknown verdict and any unlisted value end here, with the reason as body, or empty without
  // one.
  g.headline = t("spc.gap.unknown");
  g.body = g.reason.value_or("");
  g.tone = GapTone::secondary;
}

}  // namespace spc
}  // namespace tessarine
