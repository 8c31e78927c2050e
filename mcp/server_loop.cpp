#include "server_loop.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "blank_line.h"
#include "json_rpc.h"
#include "line_reader.h"
#include "line_writer.h"
#include "tessarine/result.h"
#include "tessarine/utf8.h"

namespace tessarine::mcp {
namespace {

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
      // The exit status already says it failed; an error stream that cannot
      // be written leaves nothing else to tell.
      (void)write_all(err_fd, "Error: " + outcome.error().message + "\n");
      return 1;
    }
  }
}

}  // namespace tessarine::mcp
