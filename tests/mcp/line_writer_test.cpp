// The writer shared by answers and progress notifications: whole lines only,
// progress that only rises, and nothing of a call's progress after its answer.

#include "line_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace tessarine::mcp {
namespace {

// Everything written to the pipe's other end so far (the writer's lines are
// few enough to fit in a pipe's buffer).
std::string drain(int fd) {
  std::string out;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    lines.push_back(text.substr(at, nl - at));
  }
  EXPECT_EQ(at, text.size()) << "a line without its line feed";
  return lines;
}

TEST(LineWriter, ProgressFromManyThreadsRisesAndStopsAtTheAnswer) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const auto writer = std::make_shared<LineWriter>(fds[1]);
  const ProgressSink sink = writer->open_progress("tok");

  // Eight threads report every percentage, each in its own order, with a
  // message long enough that a torn write would show.
  std::vector<std::thread> threads;
  for (std::uint32_t t = 0; t < 8; ++t) {
    threads.emplace_back([&sink, t] {
      for (std::uint32_t i = 0; i <= 100; ++i) sink((i * 37 + t * 11) % 101, std::string(200, 'm'));
    });
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(writer->write_answer(R"({"id":1})"));
  sink(100, "late");  // a worker outliving its call

  ::close(fds[1]);
  const std::vector<std::string> lines = lines_of(drain(fds[0]));
  ::close(fds[0]);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), R"({"id":1})");
  std::int64_t last = -1;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto note = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_FALSE(note.is_discarded()) << lines[i];
    EXPECT_EQ(note["method"], "notifications/progress");
    EXPECT_EQ(note["params"]["progressToken"], "tok");
    EXPECT_EQ(note["params"]["total"], 100);
    EXPECT_EQ(note["params"]["message"], std::string(200, 'm'));
    const std::int64_t pct = note["params"]["progress"];
    EXPECT_GT(pct, last) << lines[i];
    last = pct;
  }
}

TEST(LineWriter, WithoutAStreamOnlyTheAnswerIsWritten) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const auto writer = std::make_shared<LineWriter>(fds[1]);
  const ProgressSink first = writer->open_progress(7);
  ASSERT_TRUE(writer->write_answer("a"));
  ASSERT_TRUE(writer->write_answer("b"));
  first(50, "after its answer");
  ::close(fds[1]);
  EXPECT_EQ(drain(fds[0]), "a\nb\n");
  ::close(fds[0]);
}

}  // namespace
}  // namespace tessarine::mcp
