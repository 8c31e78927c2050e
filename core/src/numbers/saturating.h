// Arithmetic on byte counts and times that stops at the ends of the range
// instead of wrapping: sizes and dates read from the disk or an index may be
// bogus, and a wrapped sum would turn a huge figure into a negative one.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace tessarine {

// Byte counts as the records carry them: signed 64-bit, so a sum of unsigned
// sizes is clamped rather than wrapped into a negative figure.
inline std::int64_t as_bytes(std::uint64_t n) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(n, kMax));
}

template <std::integral T>
constexpr T saturating_add(T a, T b) {
  T sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T saturating_sub(T a, T b) {
  T difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T saturating_mul(T a, T b) {
  T product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace tessarine
