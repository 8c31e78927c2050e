// Byte counts as the records carry them: signed 64-bit, so a sum of
// unsigned sizes is clamped rather than wrapped into a negative figure.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tessarine {

inline std::int64_t as_bytes(std::uint64_t n) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(n, kMax));
}

}  // namespace tessarine
