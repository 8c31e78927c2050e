#include "echo_cut.h"

namespace tessarine::mcp {

std::string echo_cut(std::string_view text) {
  if (text.size() <= kEchoLimit) return std::string(text);
  std::size_t end = kEchoLimit;
  // Back to the start of the sequence the limit falls in, so the text stays
  // valid UTF-8 (and the JSON writer has nothing to reject).
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "\u2026";
}

}  // namespace tessarine::mcp
