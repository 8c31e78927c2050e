// Reads standard input (or any descriptor) one line at a time through a buffer.
// A line is the bytes up to and including a line feed, or what stands before
// end of input when the last line has none.
//
// A line longer than the reader's limit is never held: its bytes are read
// through and thrown away a chunk at a time, so a client that sends a gigabyte
// without a line feed costs no more memory than one that sends a short line.
// The buffer never holds more than the limit and one chunk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "tessarine/result.h"

namespace tessarine::mcp {

// The longest request line the server reads, line feed not counted.
inline constexpr std::size_t kMaxLineBytes = 4 * 1024 * 1024;

struct Line {
  std::string text;       // without its line feed; empty when too long
  bool too_long = false;  // longer than the limit: thrown away unread
};

class LineReader {
 public:
  explicit LineReader(int fd, std::size_t max_line = kMaxLineBytes)
      : fd_(fd), max_line_(max_line) {}

  // The next line; nullopt at end of input with nothing left; an error when
  // the read fails. Interrupted reads are retried. Returns as soon as one
  // whole line has arrived (or a too-long one has ended), without waiting
  // for more. A too-long line that end of input cuts short still counts as
  // one line.
  Result<std::optional<Line>> next_line();

 private:
  // The line that ends at buffer_[newline], taken out of the buffer.
  std::string take_line(std::size_t newline);

  // Reads one chunk into the buffer or, inside a too-long line, throws it
  // away up to the line's end. False at end of input.
  Result<bool> read_chunk();

  int fd_;
  std::size_t max_line_;
  std::string buffer_;
  std::size_t scanned_ = 0;  // bytes of buffer_ known to hold no line feed
  bool skipping_ = false;    // inside a too-long line, its line feed not yet seen
  bool skipped_ = false;     // a too-long line has ended and is not yet reported
  bool eof_ = false;
};

}  // namespace tessarine::mcp
