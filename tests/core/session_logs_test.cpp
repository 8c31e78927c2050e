// The session logs' token_count lines and the walk that sums them over a
// window: which logs can reach the window, and what makes the sum unknown.

#include "../../core/src/special_check/session_logs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../../core/src/special_check/rollout_turn.h"
#include "support/temp_tree.h"

namespace tessarine::spc {
namespace {

using testing::TempTree;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSince = 1768046400;  // 2026-01-10 12:00:00Z
constexpr std::int64_t kUntil = kSince + 3600;

std::string iso(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  ::gmtime_r(&tt, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.250Z", &tm);
  return text;
}

// The line the app writes after a response, as its CLI writes it.
std::string token_count(std::int64_t at, std::int64_t tokens, std::int64_t running) {
  nlohmann::json usage = {{"input_tokens", tokens}, {"output_tokens", 0}, {"total_tokens", tokens}};
  nlohmann::json total = usage;
  total["total_tokens"] = running;
  return nlohmann::json{{"timestamp", iso(at)},
                        {"type", "event_msg"},
                        {"payload",
                         {{"type", "token_count"},
                          {"info", {{"total_token_usage", total}, {"last_token_usage", usage}}},
                          {"rate_limits", nullptr}}}}
      .dump();
}

TEST(SessionLogs, TokenCountLinesAndNothingElse) {
  struct Case {
    std::string line;
    std::optional<std::int64_t> tokens;
  } cases[] = {
      {token_count(kSince, 1234, 5000), 1234},
      {R"({"timestamp":"2026-01-10T12:00:00Z","type":"event_msg","payload":{"type":"token_count","info":null}})",
       std::nullopt},  // a rate-limit update: no usage
      {R"({"timestamp":"2026-01-10T12:00:00Z","type":"response_item","payload":{"type":"message",)"
       R"("content":"token_count","info":{"last_token_usage":{"total_tokens":9}}}})",
       std::nullopt},  // the word in a message
      {R"({"timestamp":"2026-01-10T12:00:00Z","type":"event_msg","payload":{"type":"token_count","info":)"
       R"({"last_token_usage":{"total_tokens":-5}}}})",
       std::nullopt},
      {R"({"type":"event_msg","payload":{"type":"token_count","info":{"last_token_usage":{"total_tokens":5}}}})",
       std::nullopt},  // no time
      {R"({"timestamp":"2026-01-10T12:00:00Z","type":"event_msg","payload":{"type":"token_count")",
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto turn = token_turn(c.line);
    EXPECT_EQ(turn ? std::optional(turn->tokens) : std::nullopt, c.tokens) << c.line;
  }
  const auto turn = token_turn(token_count(kSince + 7, 10, 5000));
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->at, kSince + 7);
  EXPECT_EQ(turn->running, 5000);
}

TEST(SessionLogs, TimestampsAreReadInUtcWithTheirOffset) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"2026-01-10T12:00:00Z", kSince},
      {"2026-01-10T12:00:00.999999Z", kSince},  // the fraction is dropped, never rounded up
      {"2026-01-10T13:30:00+01:30", kSince},
      {"2026-01-10T07:00:00-05:00", kSince},
      {"2024-02-29T00:00:00Z", 1709164800},
      {"2026-02-29T00:00:00Z", std::nullopt},
      {"2026-01-10T12:00:00", std::nullopt},
      {"2026-01-10 12:00:00Z", std::nullopt},
      {"2026-01-10T12:00:00.Z", std::nullopt},
      {"2026-01-10T24:00:00Z", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(iso_seconds(c.text), c.seconds) << c.text;
}

class SessionTree {
 public:
  // A log at `relative` below the Codex home, last written at `mtime`.
  void log(const std::string& relative, const std::vector<std::string>& lines,
           std::int64_t mtime) const {
    const std::string p = t_.path(relative);
    t_.dir(relative.substr(0, relative.rfind('/')));
    std::ofstream out(p);
    for (const std::string& l : lines) out << l << "\n";
    out.close();
    const timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), times, 0);
  }
  std::expected<SessionTokens, SessionLogTrouble> sum(
      std::chrono::milliseconds budget = std::chrono::seconds(60)) const {
    return session_tokens(t_.path(), kSince, kUntil, CheckBudget(budget));
  }
  const TempTree& tree() const { return t_; }

 private:
  TempTree t_;
};

TEST(SessionLogs, SumsTheResponsesInsideTheWindowFromLogsThatCanReachIt) {
  SessionTree s;
  // Begun the day before and resumed inside the window: the earlier turn
  // is outside it; a rate-limit update repeats the running total; an image
  // on one line is longer than a line may be, and passed over.
  s.log("sessions/2026/01/09/rollout-2026-01-09T22-00-00-a.jsonl",
        {token_count(kSince - 50000, 100, 100), token_count(kSince + 10, 20, 120),
         token_count(kSince + 11, 20, 120), std::string(kMaxLineBytes + 10, 'x'),
         token_count(kUntil, 3, 123), token_count(kUntil + 1, 1000, 1123)},
        kUntil + 1);
  s.log("archived_sessions/rollout-2026-01-10T12-10-00-b.jsonl",
        {token_count(kSince + 600, 400, 400)}, kSince + 600);
  // Logs the window cannot reach, though their lines claim it: last written
  // before it began, or named for a day after it ended.
  s.log("sessions/2026/01/10/rollout-2026-01-10T11-00-00-c.jsonl",
        {token_count(kSince + 5, 7000, 7000)}, kSince - 1);
  s.log("sessions/2026/01/12/rollout-2026-01-12T00-00-00-d.jsonl",
        {token_count(kSince + 5, 9000, 9000)}, kUntil);
  // Not logs: another name, another folder shape.
  s.log("sessions/2026/01/10/notes.jsonl", {token_count(kSince + 5, 8000, 8000)}, kUntil);
  s.log("sessions/misc/rollout-2026-01-10T12-00-00-e.jsonl", {token_count(kSince + 5, 8000, 8000)},
        kUntil);
  const auto sum = s.sum();
  ASSERT_TRUE(sum) << static_cast<int>(sum.error().outcome.end) << " " << sum.error().path;
  EXPECT_EQ(sum->tokens, 20 + 3 + 400);
  EXPECT_EQ(sum->turns, 3);
  EXPECT_EQ(sum->files_read, 2);
}

TEST(SessionLogs, WhatMakesTheSumUnknown) {
  {
    SessionTree s;
    s.tree().dir("state");  // a Codex home with no logs at all
    const auto sum = s.sum();
    ASSERT_FALSE(sum);
    EXPECT_EQ(sum.error().outcome.end, ReadEnd::missing);
    EXPECT_EQ(sum.error().path, s.tree().path("sessions"));
  }
  {
    SessionTree s;
    const std::string name = "sessions/2026/01/10/rollout-2026-01-10T12-00-00-f.jsonl";
    s.tree().dir("sessions/2026/01/10");
    s.tree().sparse_file(name, kMaxFileBytes + 1, 0);
    const timespec times[2] = {{kUntil, 0}, {kUntil, 0}};
    ::utimensat(AT_FDCWD, s.tree().path(name).c_str(), times, 0);
    const auto sum = s.sum();
    ASSERT_FALSE(sum);
    EXPECT_EQ(sum.error().outcome.end, ReadEnd::file_too_large);
    EXPECT_EQ(sum.error().path, s.tree().path(name));
  }
  {
    SessionTree s;
    s.log("sessions/2026/01/10/rollout-2026-01-10T12-00-00-g.jsonl", {token_count(kSince, 1, 1)},
          kUntil);
    const auto sum = s.sum(std::chrono::milliseconds(0));
    ASSERT_FALSE(sum);
    EXPECT_EQ(sum.error().outcome.end, ReadEnd::out_of_time);
  }
}

}  // namespace
}  // namespace tessarine::spc
