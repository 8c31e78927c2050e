#include "tessarine/utf8.h"

#include <cstdint>

namespace tessarine {
namespace {

struct Sequence {
  std::size_t length;  // bytes taken from the input
  bool valid;          // false: `length` bytes form one maximal ill-formed subpart
};

// Reads the sequence that starts at `at`, following the table of well-formed
// byte sequences: the second byte's range depends on the lead byte, which is
// what rules out overlong forms, surrogates and values above U+10FFFF.
Sequence sequence_at(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {1, true};

  std::size_t need = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }

  std::size_t taken = 1;
  while (taken <= need) {
    if (at + taken >= s.size()) return {taken, false};
    const std::uint8_t b = byte(at + taken);
    const bool in_range = taken == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!in_range) return {taken, false};
    ++taken;
  }
  return {taken, true};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence seq = sequence_at(bytes, i);
    if (!seq.valid) return false;
    i += seq.length;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence seq = sequence_at(bytes, i);
    if (seq.valid) {
      out.append(bytes.substr(i, seq.length));
    } else {
      out.append("\xEF\xBF\xBD");  // U+FFFD
    }
    i += seq.length;
  }
  return out;
}

}  // namespace tessarine
