/*
 * Turns a fixed-shape UTC stamp into seconds since 1970 and seconds back into a local minute for
 * display. The parser checks the separators, reads each numeric field, range-checks them, then
 * lets timegm confirm the date exists.
 */
#include "window_text.h"

#include <charconv>
#include <ctime>
#include <string_view>

#include "tessarine/special_check.h"

namespace tessarine {
namespace {

// The number in `text` at [at, at + width), all digits, or -1.
int digits_at(std::string_view text, std::size_t at, std::size_t width) {
  int n = 0;
  const char* first = text.data() + at;
  const auto [end, ec] = std::from_chars(first, first + width, n);
  // from_chars accepts a leading minus for int, so a sign is rejected here; a field that is not
  // all digits returns -1.
  return ec == std::errc() && end == first + width && *first != '-' && *first != '+' ? n : -1;
}

}  // namespace

Result<std::int64_t> parse_utc_stamp(std::string_view stamp) {
  // yyyy-MM-dd HH:mm:ssZ
  constexpr std::string_view shape = "0000-00-00 00:00:00Z";
  if (stamp.size() != shape.size()) return fail("bad time stamp");
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] != '0' && stamp[i] != shape[i]) return fail("bad time stamp");
  }
  std::tm t{};
  t.tm_year = digits_at(stamp, 0, 4) - 1900;
  t.tm_mon = digits_at(stamp, 5, 2) - 1;
  t.tm_mday = digits_at(stamp, 8, 2);
  t.tm_hour = digits_at(stamp, 11, 2);
  t.tm_min = digits_at(stamp, 14, 2);
  t.tm_sec = digits_at(stamp, 17, 2);
  // A -1 from digits_at fails these ranges: year "19x0" gives tm_year -1901, below 70, so years
  // before 1970 and non-digits are both refused. Seconds may reach 60 for a leap second.
  if (t.tm_year < 70 || t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 ||
      t.tm_mday > 31 || t.tm_hour < 0 || t.tm_hour > 23 || t.tm_min < 0 || t.tm_min > 59 ||
      t.tm_sec < 0 || t.tm_sec > 60) {
    return fail("bad time stamp");
  }
  const std::tm asked = t;
  const std::time_t seconds = ::timegm(&t);
  // timegm rolls 31 February into March: such a day was not a real date.
  if (t.tm_mday != asked.tm_mday || t.tm_mon != asked.tm_mon) return fail("bad time stamp");
  return static_cast<std::int64_t>(seconds);
}

namespace spc {

std::string local_minute(std::int64_t seconds_since_epoch) {
  const std::time_t t = static_cast<std::time_t>(seconds_since_epoch);
  std::tm local{};
  // A time the platform cannot convert prints as "-" rather than failing.
  if (::localtime_r(&t, &local) == nullptr) return "-";
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) > 0 ? text : "-";
}

}  // namespace spc
}  // namespace tessarine
