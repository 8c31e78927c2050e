#include "tessarine/human_size.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tessarine {

std::string human_size(std::int64_t bytes) {
  const double n = static_cast<double>(bytes);
  if (std::fabs(n) < 1000.0) return std::to_string(bytes) + " B";

  static constexpr std::array<const char*, 5> kUnits = {"KB", "MB", "GB", "TB", "PB"};
  double v = n / 1000.0;
  std::size_t unit = 0;
  while (std::fabs(v) >= 1000.0 && unit + 1 < kUnits.size()) {
    v /= 1000.0;
    ++unit;
  }
  // glibc's printf rounds the double's exact binary value, ties to even.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", v, kUnits[unit]);
  return text;
}

}  // namespace tessarine
