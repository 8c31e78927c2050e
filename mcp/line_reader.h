// Reads standard input (or any descriptor) one line at a time through a buffer.
// A line is the bytes up to and including a line feed, or what stands before
// end of input when the last line has none.
#pragma once

#include <optional>
#include <string>

#include "tessarine/result.h"

namespace tessarine::mcp {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // The next line with its line feed removed; nullopt at end of input with
  // nothing left; an error when the read fails. Interrupted reads are retried.
  // Returns as soon as one whole line has arrived, without waiting for more.
  Result<std::optional<std::string>> next_line();

 private:
  int fd_;
  std::string buffer_;
  std::size_t scanned_ = 0;  // bytes of buffer_ known to hold no line feed
  bool eof_ = false;
};

}  // namespace tessarine::mcp
