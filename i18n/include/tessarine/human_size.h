// How sizes and durations are written, the same in every program.
#pragma once

#include <cstdint>
#include <string>

namespace tessarine {

// A byte count as people read it, base 1000: "999 B", "1.50 KB", "10.49 MB",
// up to "PB". Two decimals, the double's exact value rounded to nearest with
// ties to even; the unit is chosen before rounding ("1000.00 KB").
std::string human_size(std::int64_t bytes);

// The same count always in gigabytes, "%.2f GB": the overview's large
// figures, which read best side by side in one unit.
std::string gigabytes_text(std::int64_t bytes);

// Whole megabytes below 10^9 bytes ("999 MB"), else "%.2f GB"; the unit is
// chosen before rounding, so one byte short of 10^9 reads "1000 MB". The
// form of sums the user collects (junk tiers, the basket).
std::string megabytes_or_gigabytes_text(std::int64_t bytes);

// A duration as the reports give it: seconds with one decimal, "12.3 s".
std::string seconds_text(std::uint64_t ms);

}  // namespace tessarine
