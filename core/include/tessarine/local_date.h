#pragma once

#include <cstdint>
#include <string>

namespace tessarine {

// The local calendar day of a time given in seconds since 1970-01-01 UTC, as
// "YYYY-MM-DD" in the process's time zone; "-" when it cannot be converted.
std::string local_date(std::int64_t seconds_since_epoch);

}  // namespace tessarine
