// "report", "ai-junk", "hoards" and "clean" through the real engine over a
// pretend home folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/home_fixture.h"

namespace tessarine::engine {
namespace {

using testing::HomeFixture;

class WalkCommands : public ::testing::Test {
 protected:
  // Runs the engine binary with the given arguments as its command line, feeding input on standard
  // input, and returns the child's exit status and captured output.
  testing::ChildResult engine(std::vector<std::string> args, const std::string& input = "") {
    // The binary path goes first so it serves as the program name ahead of the caller's arguments.
    args.insert(args.begin(), testing::engine_bin());
    testing::ChildOptions options;
    // The child gets the fixture's environment, so the engine walks the pretend home folder.
    options.env = home_.env();
    return testing::run_child(args, input, options);
  }

  HomeFixture home_;
};

// Splits text into lines and parses each one on its own, keeping a parse failure as an entry.
std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return lines;
}

TEST_F(WalkCommands, ReportPrintsTheRecordAndProgressLines) {
  const auto r = engine({"--json", "--lang", "en", "report"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // ordered_json keeps keys in output order, which lets the next line check that "volume" comes
  // first.
  const auto report = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(report.begin().key(), "volume");
  for (const char* key : {"types", "top", "forgotten", "ai_junk", "hoards", "index_degraded",
                          "unmeasured_bytes", "freed_total_bytes", "next_actions", "scope_notes"}) {
    EXPECT_TRUE(report.contains(key)) << key;
  }
  EXPECT_EQ(report["top"][0]["path"], home_.path("Videos/big.mkv"));  // the index was built first

  const auto progress = json_lines(r.err);
  // Four is the number of distinct messages checked below.
  ASSERT_GE(progress.size(), 4u) << r.err;
  std::vector<std::string> messages;
  for (const auto& line : progress) {
    ASSERT_TRUE(line.is_object()) << "every progress line is one JSON object: " << r.err;
    ASSERT_TRUE(line["msg"].is_string());
    ASSERT_TRUE(line["pct"].is_number_unsigned());
    EXPECT_LE(line["pct"].get<int>(), 100);
    messages.push_back(line["msg"]);
  }
  // Gives the index of the first line carrying message m, or the count of messages if none does.
  const auto at = [&](const std::string& m) {
    return std::find(messages.begin(), messages.end(), m) - messages.begin();
  };
  EXPECT_LT(at("Analyzing type breakdown"), at("Finding largest files"));
  EXPECT_LT(at("Finding largest files"), at("Finding forgotten files"));
  EXPECT_EQ(messages.back(), "Putting it all together");
  EXPECT_EQ(progress.back()["pct"], 100);
}

TEST_F(WalkCommands, ReadableReportHasEverySection) {
  // Without --json the engine prints readable sections instead of a JSON record.
  const auto r = engine({"--lang", "en", "report"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  for (const char* heading :
       {"Where Your Space Went", "By Type", "Largest Files", "Forgotten Large Files",
        "AI & Dev Junk", "Biggest Folders", "Unmeasured", "Freed with Tessarine so far"}) {
    EXPECT_NE(r.out.find(heading), std::string::npos) << heading << "\n" << r.out;
  }
  EXPECT_EQ(r.err, "") << "no progress bar when standard error is not a terminal";
}

// Each command runs alone, and each output is checked for one key only that command's JSON
// carries.
TEST_F(WalkCommands, JunkAndHoardsAlone) {
  const auto junk = engine({"--json", "ai-junk"});
  ASSERT_EQ(junk.exit_status, 0) << junk.err;
  EXPECT_TRUE(nlohmann::json::parse(junk.out).contains("confidence_scale"));
  const auto hoards = engine({"--json", "hoards"});
  ASSERT_EQ(hoards.exit_status, 0) << hoards.err;
  EXPECT_TRUE(nlohmann::json::parse(hoards.out).contains("measured_total_bytes"));
}

}  // namespace
}  // namespace tessarine::engine
