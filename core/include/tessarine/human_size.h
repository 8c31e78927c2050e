#pragma once

#include <cstdint>
#include <string>

namespace tessarine {

// A byte count as people read it, base 1000: "999 B", "1.50 KB", "10.49 MB",
// up to "PB". Two decimals, the double's exact value rounded to nearest with
// ties to even; the unit is chosen before rounding ("1000.00 KB").
std::string human_size(std::int64_t bytes);

}  // namespace tessarine
