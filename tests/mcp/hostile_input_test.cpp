// Input no client should send, generated on the fly and piped into the real
// server: a gigabyte without a line feed, a line at the length limit that
// would take hundreds of megabytes once parsed. The server must answer each,
// answer the request after it, and keep its peak resident memory (VmHWM,
// read from /proc while it still runs) under 64 MB.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

#include "support/child_process.h"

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
    Conversation server({TESSARINE_MCP_BIN});
    bool written = false;
    std::thread writer([&] {
      try {
        c.write(server);
        server.send(
            "\n"
            R"({"id":1,"method":"ping"})"
            "\n");
        written = true;
      } catch (const std::exception&) {
        // The server stopped reading; the answers below say so.
      }
    });
    const auto first = server.read_line(std::chrono::minutes(5));
    const auto second = server.read_line(std::chrono::minutes(1));
    const long peak_kb = peak_resident_kb(server.pid());
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(first, c.answer);
    EXPECT_EQ(second, R"({"id":1,"jsonrpc":"2.0","result":{}})");
    EXPECT_EQ(server.finish(), 0);
    ASSERT_GT(peak_kb, 0);
    std::cout << "  " << c.name << ": peak resident " << peak_kb << " kB\n";
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow memory and quarantine are not the server's.
    EXPECT_LT(peak_kb * 1024, 64'000'000) << "bytes";
#endif
  }
}

}  // namespace
}  // namespace tessarine::mcp
