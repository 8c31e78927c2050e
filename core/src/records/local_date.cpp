/*
 * Formats a Unix time as the local date YYYY-MM-DD, or "-" when the value does not fit time_t or
 * cannot be converted.
 */
#include "tessarine/local_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace tessarine {

std::string local_date(std::int64_t seconds_since_epoch) {
  if (seconds_since_epoch < std::numeric_limits<std::time_t>::min() ||
      seconds_since_epoch > std::numeric_limits<std::time_t>::max()) {
    return "-";
  }
  const std::time_t t = static_cast<std::time_t>(seconds_since_epoch);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return "-";

  const long long year = static_cast<long long>(tm.tm_year) + 1900;
  char text[64];
  // A year of 5 prints as 0005, and a year of -45 as -0045.
  std::snprintf(text, sizeof text, "%s%04lld-%02d-%02d", year < 0 ? "-" : "", std::llabs(year),
                tm.tm_mon + 1, tm.tm_mday);
  return text;
}

}  // namespace tessarine
