// Progress notifications through the real server: a tools/call that carries
// `_meta.progressToken` gets `notifications/progress` lines while it runs,
// before its answer and never after it; a call without one gets only its
// answer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/home_fixture.h"

namespace tessarine::mcp {
namespace {

using nlohmann::json;

// Gives one newline-terminated tools/call line; _meta is added only when meta is not null, so call
// 3 sends no _meta key at all.
std::string call_line(int id, const std::string& tool, const json& arguments, const json& meta) {
  json params = {{"name", tool}, {"arguments", arguments}};
  if (!meta.is_null()) params["_meta"] = meta;
  return json({{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", params}})
             .dump() +
         "\n";
}

// The lines written before each answer: the notifications that belong to it.
struct Answered {
  json answer;
  std::vector<json> notes;
};

// Starts with one empty entry so notes before the first answer have a place. Each line with an id
// closes the current entry and opens the next, so n answers give n+1 entries, the last holding
// whatever came after the final answer. For example, note, answer, answer gives {[note], a1}, {[],
// a2}, {[], null}.
std::vector<Answered> split(const std::string& out) {
  std::vector<Answered> answers(1);
  std::size_t at = 0;
  for (std::size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) {
    // This parse throws on a malformed line, which fails the test.
    const json line = json::parse(out.substr(at, nl - at));
    if (line.contains("id")) {
      answers.back().answer = line;
      answers.emplace_back();
    } else {
      answers.back().notes.push_back(line);
    }
  }
  // at equal to out.size() means the output ended on a line feed, with no partial line.
  EXPECT_EQ(at, out.size());
  return answers;
}

TEST(McpProgress, DeepReportSendsRisingProgressBeforeItsAnswer) {
  const testing::HomeFixture home;
  testing::ChildOptions options;
  options.env = home.env();
  const json deep = {{"deep", true}};
  // Five calls in one input: a string token, a numeric token, no token, an object as token, and
  // the fast report with a token; only the first two are meant to stream progress.
  const std::string input =
      call_line(1, "disk_report", deep, {{"progressToken", "report-1"}}) +
      call_line(2, "disk_report", deep, {{"progressToken", 42}}) +
      call_line(3, "disk_report", deep, nullptr) +
      call_line(4, "ai_junk", json::object(), {{"progressToken", {{"not", "a token"}}}}) +
      call_line(5, "disk_report", json::object(), {{"progressToken", "fast"}});
  const testing::ChildResult r = testing::run_child({testing::mcp_bin()}, input, options);
  ASSERT_EQ(r.exit_status, 0) << r.err;

  const std::vector<Answered> answers = split(r.out);
  // Five answers plus the trailing entry for anything written after the last one.
  ASSERT_EQ(answers.size(), 6u) << r.out;
  EXPECT_TRUE(answers[5].notes.empty()) << "nothing after the last answer";
  // Each token is echoed as sent: the string stays a string and 42 stays a number.
  const json tokens[] = {"report-1", 42};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(answers[i].answer["id"], i + 1);
    EXPECT_FALSE(answers[i].answer["result"].contains("isError")) << answers[i].answer;
    // Calls 3 to 5 get no notes: no token, an object token, and a fast report that does no deep
    // work.
    if (i >= 2) {
      EXPECT_TRUE(answers[i].notes.empty()) << "call " << i + 1 << ": no (usable) token";
      continue;
    }
    const std::vector<json>& notes = answers[i].notes;
    // Both deep reports must stream at least five notes.
    ASSERT_GE(notes.size(), 5u) << "call " << i + 1;
    int last = -1;
    for (const json& note : notes) {
      EXPECT_EQ(note["jsonrpc"], "2.0");
      EXPECT_EQ(note["method"], "notifications/progress");
      EXPECT_EQ(note["params"]["progressToken"], tokens[i]);
      EXPECT_EQ(note["params"]["total"], 100);
      EXPECT_FALSE(note["params"]["message"].get<std::string>().empty());
      // Progress strictly rises within each call and ends at exactly 100.
      EXPECT_GT(note["params"]["progress"].get<int>(), last) << note;
      last = note["params"]["progress"];
    }
    EXPECT_EQ(notes.front()["params"]["message"], "Analyzing type breakdown");
    EXPECT_EQ(last, 100);
  }
}

}  // namespace
}  // namespace tessarine::mcp
