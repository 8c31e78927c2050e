// Input no client should send, generated on the fly and piped into the real
// server: a gigabyte without a line feed, a line at the length limit that
// would take hundreds of megabytes once parsed, a cleanup of as many paths
// as a line can name. The server must answer each, answer the request after
// it, and keep its peak resident memory (VmHWM, read from /proc while it
// still runs) under 64 MB.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_tree.h"

namespace tessarine::mcp {
namespace {

using testing::Conversation;

constexpr std::size_t kLimit = 4 * 1024 * 1024;

// The server's peak resident memory in kB, as its /proc status gives it.
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

// `chunk` written `times` times: the stream is never held whole.
std::function<void(Conversation&)> repeated(std::string chunk, std::size_t times) {
  return [chunk = std::move(chunk), times](Conversation& server) {
    for (std::size_t i = 0; i < times; ++i) server.send(chunk);
  };
}

// What the server made of a stream: its answer to the stream's line, its
// answer to a ping sent right after, and its peak memory before it ended.
struct Served {
  std::optional<std::string> answer;
  std::optional<std::string> next;
  long peak_kb = -1;
};

// Pipes `write`'s stream, a line feed and a ping into a fresh server from a
// writer thread, as a client that never stops to read would.
Served serve(const std::function<void(Conversation&)>& write,
             const testing::ChildOptions& options = {}) {
  Conversation server({testing::mcp_bin()}, options);
  bool written = false;
  std::thread writer([&] {
    try {
      write(server);
      server.send(
          "\n"
          R"({"id":1,"method":"ping"})"
          "\n");
      written = true;
    } catch (const std::exception&) {
      // The server stopped reading; the answers say so.
    }
  });
  Served served;
  served.answer = server.read_line(std::chrono::minutes(5));
  served.next = server.read_line(std::chrono::minutes(1));
  served.peak_kb = peak_resident_kb(server.pid());
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(served.next, R"({"id":1,"jsonrpc":"2.0","result":{}})");
  EXPECT_EQ(server.finish(), 0);
  return served;
}

void expect_small(const Served& served, const char* name) {
  ASSERT_GT(served.peak_kb, 0);
  std::cout << "  " << name << ": peak resident " << served.peak_kb << " kB\n";
#if !defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's shadow memory and quarantine are not the server's.
  EXPECT_LT(served.peak_kb * 1024, 64'000'000) << "bytes";
#endif
}

TEST(McpHostileInput, AnswersAndStaysSmallWhateverTheLine) {
  const std::string too_long =
      R"({"error":{"code":-32700,"message":"parse error: line longer than 4194304 bytes"},)"
      R"("id":null,"jsonrpc":"2.0"})";
  const std::string too_costly =
      R"({"error":{"code":-32700,"message":"parse error: request too large to hold"},)"
      R"("id":null,"jsonrpc":"2.0"})";
  std::string costly = "[";
  while (costly.size() < kLimit - 3) costly += "{},";
  costly += "{}]";
  struct Case {
    const char* name;
    std::function<void(Conversation&)> write;  // the line, without its line feed
    std::string answer;
  } cases[] = {
      // Not valid UTF-8 either: read whole, a line of it would end the server.
      {"a gigabyte without a line feed", repeated(std::string(65536, '\xFF'), 16384), too_long},
      {"a million empty objects", repeated(costly, 1), too_costly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Served served = serve(c.write);
    EXPECT_EQ(served.answer, c.answer);
    expect_small(served, c.name);
  }
}

// A request line at the limit naming some 280,000 paths, none of which
// exists: every one is handled, in order, yet neither the paths nor their
// outcomes are ever all held at once, and the answer keeps what fits of
// them and says how many it left out.
TEST(McpHostileInput, CleanupOfAsManyPathsAsALineHolds) {
  const testing::TempTree tree;
  tree.dir("home");
  tree.dir("work");  // where the relative paths point
  testing::ChildOptions options;
  options.env = {"HOME=" + tree.path("home"), "XDG_DATA_HOME=" + tree.path("data"),
                 "TESSARINE_LANG=en"};
  options.cwd = tree.path("work");

  const auto name = [](std::size_t i) {
    std::string digits = std::to_string(i);
    return std::string(12 - digits.size(), '0') + digits;  // 14 bytes quoted
  };
  const std::string head = R"({"id":7,"method":"tools/call","params":{"name":"clean_paths",)"
                           R"("arguments":{"paths":[)";
  const std::string tail = "]}}}";
  std::string line = head;
  std::size_t paths = 0;
  while (line.size() + 15 + tail.size() <= kLimit) {
    if (paths > 0) line += ',';
    line += '"' + name(paths++) + '"';
  }
  line += tail;

  const Served served = serve(repeated(std::move(line), 1), options);
  ASSERT_TRUE(served.answer);
  EXPECT_LT(served.answer->size() + 1, std::size_t{8 * 1024 * 1024});  // with its line feed
  const auto answer = nlohmann::json::parse(*served.answer);
  EXPECT_EQ(answer["id"], 7);
  const auto& content = answer["result"]["content"];
  ASSERT_EQ(content.size(), 2u) << "the record and the note on what was left out";

  const auto record = nlohmann::json::parse(content[0]["text"].get<std::string>());
  EXPECT_EQ(record["freed_bytes"], 0);
  const auto& outcomes = record["outcomes"];
  ASSERT_GT(outcomes.size(), 1000u) << "rows from more than one batch";
  ASSERT_LT(outcomes.size(), paths);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    ASSERT_EQ(outcomes[i]["path"], name(i)) << "a prefix, in order";
    ASSERT_EQ(outcomes[i]["ok"], false);
  }
  EXPECT_EQ(content[1]["text"], "The outcomes of " + std::to_string(paths - outcomes.size()) +
                                    " of " + std::to_string(paths) +
                                    " paths were left out to keep this answer under 8 MiB; those "
                                    "paths were still handled, and freed_bytes counts them. Pass "
                                    "fewer paths per call.");
  EXPECT_TRUE(std::filesystem::is_empty(tree.path("work")));
  expect_small(served, "a cleanup of a line of paths");
}

}  // namespace
}  // namespace tessarine::mcp
