// What every answer built from the file index says right after a cleanup,
// and after files changed behind the index's back: through the real engine
// and the real MCP server, over a pretend home folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/home_fixture.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

namespace fs = std::filesystem;
using testing::HomeFixture;

// Public: the cases below reach the fixture through a reference to it.
class IndexAfterCleanup : public ::testing::Test {
 public:
  // Puts the engine binary first and runs it with the current fixture's environment and empty
  // input, so every command reads and writes the pretend home and its own data folder.
  testing::ChildResult engine(std::vector<std::string> args) {
    args.insert(args.begin(), testing::engine_bin());
    testing::ChildOptions options;
    options.env = home_->env();
    return testing::run_child(args, "", options);
  }

  // Cleans one path below home and checks the JSON answer. The ASSERT returns only from this
  // helper, so the case that called it keeps going after a failed clean.
  void clean(const std::string& relative) {
    const auto r = engine({"--json", "clean", "--yes", home_->path(relative)});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(nlohmann::json::parse(r.out)["outcomes"][0]["ok"], true) << r.out;
  }

  // Parses without exceptions, so output that is not JSON gives a discarded value instead of
  // ending the test. A nonzero exit is recorded but is not fatal.
  nlohmann::json json(std::vector<std::string> args) {
    args.insert(args.begin(), "--json");
    const auto r = engine(args);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
  }

  // The records of several tool calls, made in one session of the server.
  std::vector<nlohmann::json> mcp(
      const std::vector<std::pair<std::string, nlohmann::json>>& calls) {
    // Each call becomes one JSON-RPC line whose id is its index in calls, so each answer is put
    // back in its slot by id, whatever order the answers arrive in.
    std::string input;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      input +=
          nlohmann::json{{"jsonrpc", "2.0"},
                         {"id", i},
                         {"method", "tools/call"},
                         {"params", {{"name", calls[i].first}, {"arguments", calls[i].second}}}}
              .dump() +
          "\n";
    }
    testing::ChildOptions options;
    options.env = home_->env();
    const auto r = testing::run_child({testing::mcp_bin()}, input, options);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // Holds one record per call. An answer whose id lies outside 0 to calls.size()-1 makes at()
    // throw, and a call with no answer leaves a null record.
    std::vector<nlohmann::json> records(calls.size());
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const auto answer = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(answer["result"].contains("isError")) << line;
      // The tool's first content item is text that is itself JSON, so it is parsed a second time,
      // and this time a parse failure throws.
      records.at(answer["id"].get<std::size_t>()) =
          nlohmann::json::parse(answer["result"]["content"][0]["text"].get<std::string>());
    }
    return records;
  }

  // Each row as "path-below-home bytes".
  std::vector<std::string> rows(const nlohmann::json& list) const {
    std::vector<std::string> out;
    // Every path must lie below home, because the prefix is cut by length: a row for
    // <home>/Videos/big.mkv with 300000000 bytes becomes "Videos/big.mkv 300000000".
    const std::string prefix = home_->home() + "/";
    for (const auto& row : list) {
      out.push_back(row["path"].get<std::string>().substr(prefix.size()) + " " +
                    std::to_string(row["bytes"].get<std::int64_t>()));
    }
    return out;
  }

  // Held in an optional so that each case can destroy the folder and make a fresh one; in_place
  // builds one up front for tests that use it directly.
  std::optional<HomeFixture> home_{std::in_place};
};

struct Answers {
  std::vector<std::string> all;        // every indexed file: engine top, MCP large_files
  std::vector<std::string> top;        // the reports' largest files
  std::vector<std::string> forgotten;  // the reports' and the lists' forgotten files
  std::vector<std::string> types;      // the fast report's type keys
};

// These are the three files over 1 MB that the index holds when nothing has changed; their sizes
// sum to 452000000.
const std::string kBig = "Videos/big.mkv 300000000";
const std::string kOld = "Downloads/old.iso 150000000";
const std::string kNotes = "Documents/notes.txt 2000000";

TEST_F(IndexAfterCleanup, EveryAnswerLeavesOutWhatIsGoneAndGivesSizesAsFound) {
  struct Case {
    const char* what;
    // Runs after the first index build, so it changes the files or the index before any answer is
    // asked for.
    std::function<void(IndexAfterCleanup&)> change;
    Answers want;
    // Cleaning through the engine or the server drops the row, taking the count from 3 to 2.
    // Removing or truncating the file goes behind the index, so it keeps 3 rows even though the
    // answers leave the file out or give its new size.
    std::uint64_t index_files;  // rows the index holds afterwards
  } cases[] = {
      {"a file cleaned",
       [](IndexAfterCleanup& t) { t.clean("Videos/big.mkv"); },
       {{kOld, kNotes}, {}, {kOld}, {"type.disk_image"}},
       2},
      {"a file cleaned through the MCP server",
       [](IndexAfterCleanup& t) {
         const auto done = t.mcp({{"clean_paths", {{"paths", {t.home_->path("Videos/big.mkv")}}}}});
         EXPECT_EQ(done.at(0)["outcomes"][0]["ok"], true) << done.at(0);
       },
       {{kOld, kNotes}, {}, {kOld}, {"type.disk_image"}},
       2},
      {"a folder holding indexed files cleaned",
       [](IndexAfterCleanup& t) { t.clean("Downloads"); },
       {{kBig, kNotes}, {kBig}, {}, {"type.video"}},
       2},
      {"a path the index never held cleaned",
       [](IndexAfterCleanup& t) { t.clean("Documents/small.pdf"); },
       {{kBig, kOld, kNotes}, {kBig}, {kOld}, {"type.video", "type.disk_image"}},
       3},
      {"a file removed with rm",
       [](IndexAfterCleanup& t) { fs::remove(t.home_->path("Videos/big.mkv")); },
       {{kOld, kNotes}, {}, {kOld}, {"type.disk_image"}},
       3},
      // Now under the reports' 200 MiB, and smaller than old.iso.
      {"a file truncated",
       [](IndexAfterCleanup& t) { fs::resize_file(t.home_->path("Videos/big.mkv"), 100000000); },
       {{kOld, "Videos/big.mkv 100000000", kNotes}, {}, {kOld}, {"type.disk_image", "type.video"}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home_.reset();  // the folder goes before the next is made
    home_.emplace();
    ASSERT_EQ(engine({"index"}).exit_status, 0);
    c.change(*this);

    // With -n 30 and a 1 MB floor every indexed row comes back, matching MCP large_files at
    // min_bytes 0; notes.txt at 2000000 bytes is still above that floor.
    const auto top = json({"top", "-n", "30", "--min", "1MB"});
    const auto forgotten = json({"forgotten", "--min", "1MB"});
    const auto fast = json({"fast-report"});
    const auto full = json({"report"});
    const auto tools = mcp({{"large_files", {{"min_bytes", 0}}},
                            {"forgotten_files", {{"min_bytes", 0}}},
                            {"disk_report", nlohmann::json::object()}});
    // Keyed by answer name, so a mismatch shows which of the ten answers differs.
    const std::map<std::string, std::vector<std::string>> got = {
        {"engine top", rows(top)},
        {"engine forgotten", rows(forgotten)},
        {"engine fast-report top", rows(fast["top"])},
        {"engine fast-report forgotten", rows(fast["forgotten"])},
        {"engine report top", rows(full["top"])},
        {"engine report forgotten", rows(full["forgotten"])},
        {"mcp large_files", rows(tools[0])},
        {"mcp forgotten_files", rows(tools[1])},
        {"mcp disk_report top", rows(tools[2]["top"])},
        {"mcp disk_report forgotten", rows(tools[2]["forgotten"])},
    };
    const std::map<std::string, std::vector<std::string>> want = {
        {"engine top", c.want.all},
        {"engine forgotten", c.want.forgotten},
        {"engine fast-report top", c.want.top},
        {"engine fast-report forgotten", c.want.forgotten},
        {"engine report top", c.want.top},
        {"engine report forgotten", c.want.forgotten},
        {"mcp large_files", c.want.all},
        {"mcp forgotten_files", c.want.forgotten},
        {"mcp disk_report top", c.want.top},
        {"mcp disk_report forgotten", c.want.forgotten},
    };
    EXPECT_EQ(got, want);
    std::vector<std::string> types;
    // Key order is checked. After the truncation the video's 100000000 bytes fall below old.iso's
    // 150000000, so type.disk_image comes first.
    for (const auto& slice : fast["types"]) types.push_back(slice["key"]);
    EXPECT_EQ(types, c.want.types);
    EXPECT_EQ(tools[2]["types"], fast["types"]);
    EXPECT_EQ(json({"index", "--status"})["files"], c.index_files);
  }
}

// The move stands and the user hears of it in one line; the answers leave
// the file out all the same.
TEST_F(IndexAfterCleanup, AnIndexThatCannotBeUpdatedIsToldInOneLine) {
  ASSERT_EQ(engine({"index"}).exit_status, 0);
  // The edit lock cannot be taken.
  fs::remove(home_->data_path("index.db.lock"));
  fs::create_directories(home_->data_path("index.db.lock"));
  const auto r = engine({"--lang", "ja", "clean", "--yes", home_->path("Videos/big.mkv")});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // The line must open with the table's Japanese text for index.not_updated, followed by a colon
  // and a space.
  const std::string line = lookup_text("index.not_updated", Lang::ja) + ": ";
  EXPECT_TRUE(r.err.starts_with(line)) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The index still holds all three rows, yet fast-report's top is empty: big.mkv is gone and the
  // other two files lie under its threshold.
  EXPECT_EQ(json({"index", "--status"})["files"], 3);
  EXPECT_TRUE(json({"fast-report"})["top"].empty());
}

}  // namespace
}  // namespace tessarine::engine
