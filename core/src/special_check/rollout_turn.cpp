/*
 * Reads token_count lines from session logs. A cheap substring test runs before any parse, and
 * JSON is parsed without exceptions. Field lookups never insert and read null for anything
 * missing. Timestamps go through a small ISO-8601 parser that turns civil date, time and offset
 * into whole UTC seconds.
 */
#include "rollout_turn.h"

#include <nlohmann/json.hpp>

namespace tessarine::spc {
namespace {

// The number at [at, at + width) of `text`, all ASCII digits, or -1.
int digits(std::string_view text, std::size_t at, std::size_t width) {
  // -1 falls outside every range the callers accept, since all their valid values are
  // non-negative.
  if (at + width > text.size()) return -1;
  int n = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t days_from_civil(int y, int m, int d) {
  // Counts years from March, so a leap day is the last day of its year. For 1970-01-01: y=1969,
  // era=4, yoe=369, doy=306, doe=135080; 4*146097+135080-719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

int days_in_month(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year and 1900 is not.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The offset east of UTC written after the seconds and any fraction, in
// seconds; none when the rest is not "Z" or "+hh:mm" / "-hh:mm".
std::optional<std::int64_t> zone_offset(std::string_view rest) {
  if (rest == "Z") return 0;
  // Only the exact six-character form is accepted, with hours up to 23 and minutes up to 59.
  if (rest.size() != 6 || (rest[0] != '+' && rest[0] != '-') || rest[3] != ':') return std::nullopt;
  const int h = digits(rest, 1, 2), m = digits(rest, 4, 2);
  if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  // "+05:30" gives 19800, which iso_seconds then subtracts to reach UTC.
  const std::int64_t east = h * 3600 + m * 60;
  return rest[0] == '+' ? east : -east;
}

std::optional<std::int64_t> whole_number(const nlohmann::json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  const auto n = j.get<std::int64_t>();
  // Negative or non-integer values, such as -3 or 2.5, give none.
  return n >= 0 ? std::optional(n) : std::nullopt;
}

// `object[key]` without inserting it, or null.
const nlohmann::json& field(const nlohmann::json& object, const char* key) {
  // A static null returned by reference means a missing key inserts nothing into the const JSON.
  // It also lets calls chain through non-objects.
  static const nlohmann::json kNull;
  if (!object.is_object()) return kNull;
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

}  // namespace

std::optional<std::int64_t> iso_seconds(std::string_view text) {
  // 20 characters is the shortest accepted form, "yyyy-MM-ddTHH:mm:ssZ", so text[19] always
  // exists.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
  const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
  // Years before 1970 are refused. A seconds value of 60 is admitted and rolls into the next
  // minute.
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h < 0 || h > 23 ||
      mi < 0 || mi > 59 || s < 0 || s > 60) {
    return std::nullopt;
  }
  std::size_t at = 19;
  if (text[at] == '.') {
    // A fraction may have any number of digits, but at least one; it is dropped.
    const std::size_t first = ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == first) return std::nullopt;
  }
  const auto offset = zone_offset(text.substr(at));
  if (!offset) return std::nullopt;
  // "1970-01-02T00:00:00+01:00" gives 86400 - 3600 = 82800.
  return days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - *offset;
}

std::optional<TokenTurn> token_turn(std::string_view line) {
  // Most lines are messages and tool output, often long: only those naming
  // the event are parsed at all.
  if (line.find("\"token_count\"") == std::string_view::npos) return std::nullopt;
  // Bad JSON yields a discarded value, which field reads as null, so the type test below fails.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (field(j, "type") != "event_msg") return std::nullopt;
  const nlohmann::json& payload = field(j, "payload");
  if (field(payload, "type") != "token_count") return std::nullopt;
  const nlohmann::json& info = field(payload, "info");
  // A token_count without usage, such as one whose info is null, gives none here and the line is
  // skipped.
  const auto tokens = whole_number(field(field(info, "last_token_usage"), "total_tokens"));
  const nlohmann::json& stamp = field(j, "timestamp");
  if (!tokens || !stamp.is_string()) return std::nullopt;
  const auto at = iso_seconds(stamp.get_ref<const std::string&>());
  if (!at) return std::nullopt;
  // The running total stays empty when it is absent or not a non-negative integer.
  return TokenTurn{
      .at = *at,
      .tokens = *tokens,
      .running = whole_number(field(field(info, "total_token_usage"), "total_tokens"))};
}

}  // namespace tessarine::spc
