// Lower-casing of the ASCII letters only. File names, extensions and MIME
// types are compared this way: bytes above 0x7F are left as they are, and
// the result never depends on the locale.
#pragma once

#include <string>
#include <string_view>

namespace tessarine {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  return lowered;
}

}  // namespace tessarine
