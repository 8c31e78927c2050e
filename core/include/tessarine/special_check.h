// The special check: how many background model calls another app's screen
// capture pipeline made in a time window, and whether that app's own usage
// ledger shows them. It only reads: no setting of that app is changed, no
// process stopped, and its files are opened read-only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "tessarine/lang.h"
#include "tessarine/result.h"
#include "tessarine/special_check_report.h"

namespace tessarine {

struct SpecialCheckWindow {
  enum class Kind { since_time, since_baseline };
  Kind kind = Kind::since_time;
  std::int64_t since = 0;  // seconds since 1970, for since_time
};

// How long one check may take: what is not measured by then is unknown.
inline constexpr std::chrono::milliseconds kSpecialCheckBudget{5000};

// Measures the window up to now. Whatever cannot be found or read, or is
// not measured within `budget`, is an unknown measure with its reason; the
// record itself always comes back.
SpecialCheckReport special_check(const SpecialCheckWindow& window, Lang lang,
                                 std::chrono::milliseconds budget = kSpecialCheckBudget);

// Saves what the folders and the ledger hold now as the baseline that
// `since_baseline` measures from; the time it was saved.
Result<std::int64_t> reset_special_check_baseline();

// A window start written "yyyy-MM-dd HH:mm:ss" in UTC followed by "Z", as
// seconds since 1970; fails on any other text.
Result<std::int64_t> parse_utc_stamp(std::string_view stamp);

}  // namespace tessarine
