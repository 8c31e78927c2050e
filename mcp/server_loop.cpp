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

// Handles one line; an error ends the loop. A too-long line was thrown away
// unread, so whatever it held (invalid UTF-8 included) it gets the one answer
// a line that could not be parsed can get.
Result<void> handle(Line line, LineWriter& out, Lang lang) {
  if (line.too_long) return out.write_answer(answer_too_long());
  std::string& text = line.text;
  if (!is_valid_utf8(text)) return fail("stream did not contain valid UTF-8");
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (is_blank(text)) return {};

  const auto message = parse_message(text);
  if (message) {
    // The request is held parsed now; its text may take megabytes more.
    text.clear();
    text.shrink_to_fit();
  }
  auto reply = message
                   ? answer(*message, lang,
                            [&out](const SortedJson& token) { return out.open_progress(token); })
                   : answer_unparsed(text);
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
