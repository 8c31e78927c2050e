/*
 * Serialises the server's output lines on one descriptor. write_all loops until every byte is out,
 * and write_answer closes any open progress stream before writing the answer. open_progress hands
 * out a sink bound to a fresh stream, which notify checks under the same mutex. Because closing
 * and writing happen under one lock, a notification from another thread either lands before the
 * answer or is dropped.
 */
#include "line_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "tessarine/utf8.h"

namespace tessarine::mcp {

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A partial write advances past the bytes taken and loops for the rest. EINTR retries without
    // advancing.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("failed to write standard output: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Result<void> LineWriter::write_answer(std::string line) {
  line.push_back('\n');
  const std::lock_guard lock(mutex_);
  if (stream_) {
    // Marking the stream closed is what silences sinks still held by workers. Dropping the pointer
    // alone would not, since each sink keeps its own shared reference.
    stream_->open = false;
    stream_.reset();
  }
  return write_all(fd_, line);
}

ProgressSink LineWriter::open_progress(SortedJson token) {
  auto stream = std::make_shared<Stream>();
  stream->token = std::move(token);
  {
    const std::lock_guard lock(mutex_);
    stream_ = stream;
  }
  // The sink holds both the writer and the stream by shared pointer, so a worker that calls it
  // after the request ends still touches live objects.
  return [self = shared_from_this(), stream](std::uint32_t pct, std::string_view message) {
    self->notify(*stream, pct, message);
  };
}

void LineWriter::notify(Stream& stream, std::uint32_t pct, std::string_view message) {
  const std::lock_guard lock(mutex_);
  // Progress must rise. Since last_pct starts at -1, the first report is written even at 0, while
  // a second 50 after a 50 is dropped.
  if (!stream.open || pct <= stream.last_pct) return;
  stream.last_pct = pct;
  const SortedJson note = {{"jsonrpc", "2.0"},
                           {"method", "notifications/progress"},
                           {"params",
                            {{"progressToken", stream.token},
                             {"progress", pct},
                             {"total", 100},
                             {"message", utf8_lossy(message)}}}};
  // A failed write means the client has gone; the answer's write reports it.
  (void)write_all(fd_, dump_compact(note) + "\n");
}

}  // namespace tessarine::mcp
