// Which lines the server skips without a word: those holding nothing but
// Unicode white space. Kept in a header so every reader of client lines
// (the server loop, the fuzz target) applies the very same test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarine::mcp {

inline bool is_unicode_space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// True when the (valid UTF-8) line holds nothing but white space.
inline bool is_blank(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<std::uint8_t>(line[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<std::uint8_t>(line[i + k]) & 0x3Fu);
    }
    if (!is_unicode_space(c)) return false;
    i += length;
  }
  return true;
}

}  // namespace tessarine::mcp
