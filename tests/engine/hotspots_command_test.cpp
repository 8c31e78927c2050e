// "hotspots" through the real engine binary: the record for the app and the
// table for people.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_tree.h"

namespace tessarine::engine {
namespace {

using testing::ChildOptions;
using testing::run_child;
using testing::TempTree;

// Runs the engine with no standard input and only the environment entries given.
testing::ChildResult engine(std::vector<std::string> args, std::vector<std::string> env = {}) {
  args.insert(args.begin(), testing::engine_bin());
  ChildOptions options;
  options.env = std::move(env);
  return run_child(args, "", options);
}

// Checks that the fields come out in this order, with nothing on standard error and a final
// newline. The root is echoed as given, and p/a, the only child, is the first entry.
TEST(HotspotsCommand, JsonRecordKeepsFieldOrder) {
  TempTree t;
  t.file("p/a/f", 30000);
  const auto r = engine({"--json", "--lang", "en", "hotspots", t.path("p"), "--depth", "2"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), '\n');
  const auto j = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"root", "total_bytes", "total_human", "entries",
                                            "elapsed_ms"}));
  EXPECT_EQ(j["root"], t.path("p"));
  EXPECT_EQ(j["entries"][0]["path"], t.path("p/a"));
}

// With HOME set, paths under it are shown with "~". The line for big (400000 bytes) must come
// before the line for small (1000 bytes), and both children must be indented under the root.
TEST(HotspotsCommand, TableShowsTheTreeWithHomeAsTilde) {
  TempTree t;
  t.file("home/proj/big/f", 400000);
  t.file("home/proj/small/f", 1000);
  const auto r = engine({"--lang", "en", "hotspots", t.path("home/proj"), "--depth", "1"},
                        {"HOME=" + t.path("home")});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1) {
    lines.push_back(r.out.substr(at, nl - at));
  }
  ASSERT_GE(lines.size(), 4u) << r.out;
  EXPECT_TRUE(lines[0].ends_with("Size  Path")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("  ~/proj")) << lines[1];
  EXPECT_TRUE(lines[2].ends_with("    ~/proj/big")) << lines[2];  // indented one level
  EXPECT_TRUE(lines[3].ends_with("    ~/proj/small")) << lines[3];
  // Sizes are right-aligned: every size column ends at the heading's end.
  const std::size_t size_end = lines[0].find("Size") + 4;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i][size_end - 1], 'B') << lines[i];
}

// An empty folder is enough to print the heading; in Japanese, no English "Size" may remain.
TEST(HotspotsCommand, HeadingsFollowTheLanguage) {
  TempTree t;
  t.dir("d");
  const auto r = engine({"--lang", "ja", "hotspots", t.path("d")});
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out.find("Size"), std::string::npos) << r.out;
}

// A missing path, a negative depth and a word for a depth must each fail, with standard output
// empty and a message on standard error.
TEST(HotspotsCommand, BadArgumentsFailOnStandardError) {
  for (const auto& args : {std::vector<std::string>{"hotspots"},
                           std::vector<std::string>{"hotspots", "/tmp", "--depth", "-1"},
                           std::vector<std::string>{"hotspots", "/tmp", "--depth", "two"}}) {
    const auto r = engine(args);
    EXPECT_NE(r.exit_status, 0) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace tessarine::engine
