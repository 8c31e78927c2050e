/*
 * Writes byte counts and millisecond durations as short text through snprintf; every function
 * stands alone and keeps no shared state.
 */
#include "tessarine/human_size.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tessarine {

std::string human_size(std::int64_t bytes) {
  const double n = static_cast<double>(bytes);
  // Magnitudes below 1000 of either sign print as the integer itself, so -999 gives "-999 B".
  if (std::fabs(n) < 1000.0) return std::to_string(bytes) + " B";

  static constexpr std::array<const char*, 5> kUnits = {"KB", "MB", "GB", "TB", "PB"};
  double v = n / 1000.0;
  std::size_t unit = 0;
  // Each pass divides by 1000 until the value is below 1000 or the unit reaches PB; 999999 bytes
  // stays in KB at 999.999 and prints "1000.00 KB".
  while (std::fabs(v) >= 1000.0 && unit + 1 < kUnits.size()) {
    v /= 1000.0;
    ++unit;
  }
  // glibc's printf rounds the double's exact binary value, ties to even.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", v, kUnits[unit]);
  return text;
}

std::string gigabytes_text(std::int64_t bytes) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

std::string megabytes_or_gigabytes_text(std::int64_t bytes) {
  if (bytes >= 1'000'000'000) return gigabytes_text(bytes);
  char text[48];
  std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

std::string seconds_text(std::uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace tessarine
