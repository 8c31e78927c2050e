// The time stamps this system stores (whole seconds since 1970-01-01 UTC),
// and how long a piece of work took.
#pragma once

#include <chrono>
#include <cstdint>

namespace tessarine {

// The system clock in whole seconds since 1970, truncated; a clock set before
// 1970 reads as 0, so stored times are never negative.
inline std::int64_t now_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  return seconds < 0 ? 0 : seconds;
}

// Whole milliseconds from `start` until now, on the steady clock.
inline std::uint64_t elapsed_ms_since(std::chrono::steady_clock::time_point start) {
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace tessarine
