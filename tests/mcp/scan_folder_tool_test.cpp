// The scan_folder tool through the real server.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_tree.h"

namespace tessarine::mcp {
namespace {

using testing::TempTree;

nlohmann::json call(const nlohmann::json& arguments) {
  const nlohmann::json request = {{"jsonrpc", "2.0"},
                                  {"id", 1},
                                  {"method", "tools/call"},
                                  {"params", {{"name", "scan_folder"}, {"arguments", arguments}}}};
  const auto r = testing::run_child({testing::mcp_bin()}, request.dump() + "\n");
  EXPECT_EQ(r.exit_status, 0);
  return nlohmann::json::parse(r.out)["result"];
}

TEST(ScanFolderTool, ReturnsTheReportWithSortedKeys) {
  TempTree t;
  t.file("a/x/y/f", 50000);
  const nlohmann::json result = call({{"path", t.path("a")}});
  ASSERT_FALSE(result.contains("isError"));
  const std::string text = result["content"][0]["text"];
  EXPECT_TRUE(text.starts_with(R"({"elapsed_ms":)")) << text;
  const auto report = nlohmann::json::parse(text);
  EXPECT_EQ(report["root"], t.path("a"));
  EXPECT_EQ(report["total_bytes"], TempTree::allocated(t.path("a/x/y/f")));
  EXPECT_EQ(report["entries"].size(), 2u);  // default depth 2: x and x/y
  EXPECT_TRUE(report["entries"][0].items().begin().key() == "bytes");
}

TEST(ScanFolderTool, DepthFallsBackToTwoWhenNotANonNegativeInteger) {
  TempTree t;
  t.dir("a/b/c/d");
  struct Case {
    nlohmann::json depth;
    std::size_t rows;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {-1, 2}, {"3", 2}, {1.5, 2}, {nullptr, 2}};
  for (const Case& c : cases) {
    const auto text = call({{"path", t.path("a")}, {"depth", c.depth}})["content"][0]["text"];
    EXPECT_EQ(nlohmann::json::parse(text.get<std::string>())["entries"].size(), c.rows) << c.depth;
  }
}

// "proj1\0/etc" must not scan proj1 and report rows under a path that does
// not exist: a path with a NUL byte scans nothing.
TEST(ScanFolderTool, PathWithNulByteScansNothing) {
  TempTree t;
  t.file("proj1/etc/f", 50000);
  const std::string path = t.path("proj1") + std::string("\0/etc", 5);
  const auto result = call({{"path", path}});
  const auto report = nlohmann::json::parse(result["content"][0]["text"].get<std::string>());
  EXPECT_EQ(report["root"], path);
  EXPECT_EQ(report["total_bytes"], 0);
  EXPECT_TRUE(report["entries"].empty());
}

// A path is quoted back in the record as given; one of megabytes (of quotes,
// which the answer escapes twice over) is cut, so the answer stays small.
TEST(ScanFolderTool, AnOverlongPathIsQuotedBackCut) {
  const std::string path(1024 * 1024, '"');  // 2 MiB once escaped in the request
  const nlohmann::json request = {
      {"jsonrpc", "2.0"},
      {"id", 1},
      {"method", "tools/call"},
      {"params", {{"name", "scan_folder"}, {"arguments", {{"path", path}}}}}};
  const auto r = testing::run_child({testing::mcp_bin()}, request.dump() + "\n");
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_LT(r.out.size(), 5000u);
  const auto result = nlohmann::json::parse(r.out)["result"];
  const auto report = nlohmann::json::parse(result["content"][0]["text"].get<std::string>());
  EXPECT_EQ(report["root"], std::string(1024, '"') + "\u2026");
}

}  // namespace
}  // namespace tessarine::mcp
