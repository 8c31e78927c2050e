// The request reader: whole lines within the limit, and longer ones thrown
// away as one too-long line, wherever the reads happen to end.

#include "line_reader.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tessarine::mcp {
namespace {

// What the reader makes of `input` with the given limit: each line's text,
// or "<too long>".
std::vector<std::string> lines_of(const std::string& input, std::size_t limit) {
  const int fd = ::memfd_create("line-reader-test", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  LineReader reader(fd, limit);
  std::vector<std::string> lines;
  for (;;) {
    auto line = reader.next_line();
    EXPECT_TRUE(line.has_value());
    if (!line || !*line) break;
    lines.push_back((*line)->too_long ? "<too long>" : (*line)->text);
  }
  ::close(fd);
  return lines;
}

TEST(LineReader, LinesOverTheLimitAreThrownAwayAsOne) {
  const std::string big(200000, 'x');  // spans several of the reader's chunks
  struct Case {
    const char* name;
    std::string input;
    std::size_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {"at the limit", "12345\n123456\n", 5, {"12345", "<too long>"}},
      {"at the limit, no final line feed", "12345", 5, {"12345"}},
      {"one over, cut by end of input", "ab\n123456", 5, {"ab", "<too long>"}},
      {"good lines after, in the same read", "1234567\nab\ncd", 5, {"<too long>", "ab", "cd"}},
      {"two long lines in a row", "1234567\n7654321\n\n", 5, {"<too long>", "<too long>", ""}},
      {"long line across chunks, then a request", big + "\nping\n", 100000, {"<too long>", "ping"}},
      {"long line across chunks, cut by end of input",
       "ping\n" + big,
       100000,
       {"ping", "<too long>"}},
      {"within a limit larger than a chunk", big + "\n", 200000, {big}},
      {"long lines within the limit, then more in the same read",
       big + "\n" + big + "\nab\ncd",
       200000,
       {big, big, "ab", "cd"}},
      {"invalid UTF-8 is not the reader's business", "\xFF\xFE\n", 5, {"\xFF\xFE"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of(c.input, c.limit), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace tessarine::mcp
