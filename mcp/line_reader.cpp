#include "line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessarine::mcp {
namespace {

// What one read asks for: small enough to sit on the stack, large enough that
// a gigabyte goes through in a few thousand reads.
constexpr std::size_t kChunk = 65536;

}  // namespace

Result<std::optional<Line>> LineReader::next_line() {
  for (;;) {
    if (skipped_) {
      skipped_ = false;
      return Line{.text = {}, .too_long = true};
    }
    if (!skipping_) {
      const std::size_t newline = buffer_.find('\n', scanned_);
      if (newline != std::string::npos && newline <= max_line_) {
        scanned_ = 0;
        return Line{.text = take_line(newline)};
      }
      if (newline != std::string::npos) {  // the whole too-long line is here
        buffer_.erase(0, newline + 1);
        scanned_ = 0;
        return Line{.text = {}, .too_long = true};
      }
      scanned_ = buffer_.size();
      if (buffer_.size() > max_line_) {
        buffer_.clear();
        scanned_ = 0;
        skipping_ = true;
      }
    }
    if (eof_) {
      if (skipping_) {
        skipping_ = false;
        return Line{.text = {}, .too_long = true};
      }
      if (buffer_.empty()) return std::nullopt;
      Line line{.text = std::move(buffer_)};
      buffer_.clear();
      scanned_ = 0;
      return line;
    }
    const Result<bool> more = read_chunk();
    if (!more) return std::unexpected(more.error());
    eof_ = !*more;
  }
}

std::string LineReader::take_line(std::size_t newline) {
  if (newline < kChunk) {
    std::string text = buffer_.substr(0, newline);
    buffer_.erase(0, newline + 1);
    return text;
  }
  // A long line takes the buffer with it rather than a copy, and the buffer
  // starts again from what follows (less than a chunk, unless many lines came
  // at once): the megabytes go when the line has been handled, instead of
  // staying held by the reader while the request runs.
  std::string rest = buffer_.substr(newline + 1);
  buffer_.resize(newline);
  std::string text = std::move(buffer_);
  buffer_ = std::move(rest);
  return text;
}

Result<bool> LineReader::read_chunk() {
  char chunk[kChunk];
  ssize_t n;
  do {
    n = ::read(fd_, chunk, sizeof chunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return fail(std::string("failed to read standard input: ") + std::strerror(errno));
  if (n == 0) return false;
  const auto size = static_cast<std::size_t>(n);

  if (skipping_) {
    const auto* newline = static_cast<const char*>(std::memchr(chunk, '\n', size));
    if (newline == nullptr) return true;
    skipping_ = false;
    skipped_ = true;
    const std::size_t rest = static_cast<std::size_t>(newline - chunk) + 1;
    buffer_.append(chunk + rest, size - rest);  // the buffer was emptied when skipping began
    return true;
  }
  // The buffer holds at most the limit before this read (more would have
  // started a skip), so it never needs more room than the limit and a chunk;
  // growing it by doubling could reserve nearly twice that.
  if (buffer_.size() + size > buffer_.capacity()) {
    buffer_.reserve(
        std::min(std::max(buffer_.capacity() * 2, buffer_.size() + size), max_line_ + kChunk));
  }
  buffer_.append(chunk, size);
  return true;
}

}  // namespace tessarine::mcp
