#include "server_loop.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "json_rpc.h"
#include "line_reader.h"
#include "line_writer.h"
#include "tessarine/result.h"
#include "tessarine/utf8.h"

namespace tessarine::mcp {
namespace {

bool is_unicode_space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// True when the (valid UTF-8) line holds nothing but white space.
bool is_blank(std::string_view line) {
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

// Handles one line; an error ends the loop.
Result<void> handle(std::string line, LineWriter& out, Lang lang) {
  if (!is_valid_utf8(line)) return fail("stream did not contain valid UTF-8");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (is_blank(line)) return {};

  const auto message = parse_message(line);
  if (!message) return {};
  auto reply =
      answer(*message, lang, [&out](const SortedJson& token) { return out.open_progress(token); });
  if (!reply) return {};
  return out.write_answer(std::move(*reply));
}

}  // namespace

int serve(int in_fd, int out_fd, int err_fd, Lang lang) {
  LineReader reader(in_fd);
  const auto out = std::make_shared<LineWriter>(out_fd);
  for (;;) {
    auto line = reader.next_line();
    if (line && !*line) return 0;  // end of input
    const Result<void> outcome =
        line ? handle(std::move(**line), *out, lang) : std::unexpected(line.error());
    if (!outcome) {
      (void)write_all(err_fd, "Error: " + outcome.error().message + "\n");
      return 1;
    }
  }
}

}  // namespace tessarine::mcp
