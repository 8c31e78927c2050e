// disk_report, large_files and forgotten_files through the real server, over
// a pretend home folder whose index the server builds itself.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/home_fixture.h"

namespace tessarine::mcp {
namespace {

using testing::HomeFixture;

// Each call starts a fresh server process over the fixture's home folder, so the server builds its
// own index there; only text_ carries over from one call to the next.
class IndexTools : public ::testing::Test {
 protected:
  // The tool result of one call; `text` parsed when it is JSON.
  nlohmann::json call(const std::string& tool, const nlohmann::json& arguments) {
    // One tools/call request with id 1 per server run, so the single answer line is all of r.out.
    const nlohmann::json request = {{"jsonrpc", "2.0"},
                                    {"id", 1},
                                    {"method", "tools/call"},
                                    {"params", {{"name", tool}, {"arguments", arguments}}}};
    testing::ChildOptions options;
    options.env = home_.env();
    const auto r = testing::run_child({testing::mcp_bin()}, request.dump() + "\n", options);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    const auto answer = nlohmann::json::parse(r.out, nullptr, false);
    // A tool failure comes back as a result carrying isError, so its absence is checked before the
    // text is trusted.
    EXPECT_FALSE(answer["result"].contains("isError")) << r.out;
    text_ = answer["result"]["content"][0]["text"];
    // Parsing without exceptions yields a discarded value when text_ is not JSON, so callers can
    // still compare the raw text_ (as ForgottenFiles does with "[]").
    return nlohmann::json::parse(text_, nullptr, false);
  }

  // Keeps the rows' order as the tool returned it, so comparisons also check the ranking.
  static std::vector<std::string> paths(const nlohmann::json& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row["path"]);
    return out;
  }

  HomeFixture home_;
  std::string text_;
};

TEST_F(IndexTools, LargeFilesDefaultsAndBounds) {
  EXPECT_EQ(paths(call("large_files", nlohmann::json::object())),
            std::vector<std::string>{home_.path("Videos/big.mkv")});  // 200 MiB by default
  // The raw text is checked too, pinning the key order (bytes first) and the human-readable size
  // format.
  EXPECT_TRUE(text_.starts_with(R"([{"bytes":300000000,"bytes_human":"300.00 MB","last_used":)"))
      << text_;
  // A negative min_bytes sets no floor at all, so all three fixture files come back.
  EXPECT_EQ(call("large_files", {{"min_bytes", -1}}).size(), 3u);  // every indexed file
  EXPECT_EQ(call("large_files", {{"min_bytes", 0}, {"limit", 2}}).size(), 2u);
  EXPECT_EQ(call("large_files", {{"min_bytes", 0}, {"limit", 0}}).size(), 3u);   // 0: all
  EXPECT_EQ(call("large_files", {{"min_bytes", 0}, {"limit", -5}}).size(), 3u);  // default 50
}

TEST_F(IndexTools, ForgottenFiles) {
  EXPECT_EQ(paths(call("forgotten_files", nlohmann::json::object())),
            std::vector<std::string>{home_.path("Downloads/old.iso")});
  call("forgotten_files", {{"limit", 0}});
  EXPECT_EQ(text_, "[]");
  // With min_bytes 0 and months -1, no size or age floor is left, and all three files count as
  // forgotten.
  EXPECT_EQ(call("forgotten_files", {{"min_bytes", 0}, {"months", -1}}).size(), 3u);
}

TEST_F(IndexTools, FastDiskReport) {
  // None of these is the boolean true, and each must still give the fast report without walking
  // directories.
  for (const nlohmann::json& deep :
       {nlohmann::json(false), nlohmann::json("true"), nlohmann::json(1)}) {
    const auto report = call("disk_report", {{"deep", deep}});
    EXPECT_TRUE(text_.starts_with(R"({"elapsed_ms":)")) << text_;
    EXPECT_EQ(report["lang"], "en");
    EXPECT_EQ(paths(report["top"]), std::vector<std::string>{home_.path("Videos/big.mkv")});
    EXPECT_EQ(paths(report["forgotten"]),
              std::vector<std::string>{home_.path("Downloads/old.iso")});
    // The fast form lists four things it skipped.
    EXPECT_EQ(report["not_included"].size(), 4u);
    EXPECT_FALSE(report.contains("ai_junk"));  // the fast form
  }
}

}  // namespace
}  // namespace tessarine::mcp
