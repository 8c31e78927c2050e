#include "server_loop.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "blank_line.h"
#include "json_rpc.h"
#include "line_reader.h"
#include "tessarine/result.h"
#include "tessarine/utf8.h"

namespace tessarine::mcp {
namespace {

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("failed to write standard output: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Handles one line; an error ends the loop.
Result<void> handle(std::string line, int out_fd, Lang lang) {
  if (!is_valid_utf8(line)) return fail("stream did not contain valid UTF-8");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (is_blank(line)) return {};

  const auto message = parse_message(line);
  if (!message) return {};
  auto reply = answer(*message, lang);
  if (!reply) return {};
  reply->push_back('\n');
  return write_all(out_fd, *reply);  // unbuffered: the answer is out at once
}

}  // namespace

int serve(int in_fd, int out_fd, int err_fd, Lang lang) {
  LineReader reader(in_fd);
  for (;;) {
    auto line = reader.next_line();
    if (line && !*line) return 0;  // end of input
    const Result<void> outcome =
        line ? handle(std::move(**line), out_fd, lang) : std::unexpected(line.error());
    if (!outcome) {
      (void)write_all(err_fd, "Error: " + outcome.error().message + "\n");
      return 1;
    }
  }
}

}  // namespace tessarine::mcp
