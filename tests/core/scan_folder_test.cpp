/*
 * Checks scan_folder, which measures allocated bytes under a root and reports one row per folder
 * down to a given depth, each row carrying its whole subtree's size. Expected sizes come from
 * TempTree::allocated rather than the written lengths, because the scan counts allocated space.
 * by_path keys the report's rows by path, so single rows can be looked up whatever their
 * largest-first order. The cases cover depth limits, roots that cannot be scanned, symbolic links,
 * names that are not UTF-8 through to_json, and a trailing slash on the root.
 */
#include "tessarine/scan_folder.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_tree.h"
#include "tessarine/record_json.h"

namespace tessarine {
namespace {

using testing::TempTree;

// A repeated path would keep only its last entry and shrink the map, so size checks on the result
// also catch duplicate rows.
std::map<std::string, HotspotEntry> by_path(const HotspotReport& r) {
  std::map<std::string, HotspotEntry> rows;
  for (const HotspotEntry& e : r.entries) rows[e.path] = e;
  return rows;
}

TEST(ScanFolder, RowsDownToTheDepthWithFullSizes) {
  TempTree t;
  t.file("a/x/y/z/deep", 70000);
  t.file("a/x/top", 20000);
  t.file("a/other/f", 5000);
  t.dir("a/empty");
  const std::uint64_t deep = TempTree::allocated(t.path("a/x/y/z/deep"));
  const std::uint64_t top = TempTree::allocated(t.path("a/x/top"));
  const std::uint64_t other = TempTree::allocated(t.path("a/other/f"));

  // Depth 2 below "a" gives x, other and empty at depth 1 and x/y at depth 2; z sits at depth 3,
  // so it gets no row, but its file still counts in the bytes of x, x/y and the total.
  const HotspotReport r = scan_folder(t.path("a"), 2);
  EXPECT_EQ(r.root, t.path("a"));
  EXPECT_EQ(r.total_bytes, static_cast<std::int64_t>(deep + top + other));
  const auto rows = by_path(r);
  ASSERT_EQ(rows.size(), 4u);  // x, x/y, other, empty; z is deeper and has no row
  EXPECT_EQ(rows.at(t.path("a/x")).depth, 1u);
  // A row sums its whole subtree, so x holds the deep file under z as well as its own top file.
  EXPECT_EQ(rows.at(t.path("a/x")).bytes, static_cast<std::int64_t>(deep + top));
  EXPECT_EQ(rows.at(t.path("a/x/y")).depth, 2u);
  EXPECT_EQ(rows.at(t.path("a/x/y")).bytes, static_cast<std::int64_t>(deep));
  EXPECT_EQ(rows.at(t.path("a/empty")).bytes, 0);
  EXPECT_EQ(rows.count(t.path("a/x/y/z")), 0u);
  // Rows must come in descending byte order; equal sizes pass because the check is GE.
  for (std::size_t i = 1; i < r.entries.size(); ++i) {
    EXPECT_GE(r.entries[i - 1].bytes, r.entries[i].bytes) << "largest first";
  }
}

TEST(ScanFolder, DepthZeroGivesTheTotalOnly) {
  TempTree t;
  t.file("a/b/f", 10000);
  // With depth 0 the file two levels down still counts in the total, but no row is produced at
  // all.
  const HotspotReport r = scan_folder(t.path(), 0);
  EXPECT_EQ(r.total_bytes, static_cast<std::int64_t>(TempTree::allocated(t.path("a/b/f"))));
  EXPECT_TRUE(r.entries.empty());
}

TEST(ScanFolder, NotAFolderGivesZeroAndNoRows) {
  TempTree t;
  t.file("f", 1000);
  t.file("d/etc/g", 1000);
  // A NUL byte cut off would leave "d", a real folder with a real "etc".
  for (const std::string& path : {t.path("f"), t.path("missing"), std::string("~/no-such-dir"),
                                  t.path("d") + std::string("\0/etc", 5)}) {
    const HotspotReport r = scan_folder(path, 2);
    // The root is echoed exactly as given, even when nothing could be scanned and even when it
    // holds a tilde or a NUL byte.
    EXPECT_EQ(r.root, path);
    EXPECT_EQ(r.total_bytes, 0);
    EXPECT_TRUE(r.entries.empty());
  }
}

TEST(ScanFolder, LinksGetNoRowButALinkedRootIsMeasured) {
  TempTree t;
  t.file("real/sub/f", 20000);
  t.symlink(t.path("real/sub"), "real/link_to_sub");
  t.symlink(t.path("real"), "root_link");
  // The root itself is a link and is followed, while link_to_sub inside it gets no row. The one
  // row's path keeps the root_link prefix, as passed in.
  const HotspotReport r = scan_folder(t.path("root_link"), 2);
  // The total equals one file's allocation, so the file under sub was not counted a second time
  // through link_to_sub.
  EXPECT_EQ(r.total_bytes, static_cast<std::int64_t>(TempTree::allocated(t.path("real/sub/f"))));
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].path, t.path("root_link/sub"));
}

TEST(ScanFolder, NamesThatAreNotUtf8ComeOutReplacedInJson) {
  TempTree t;
  t.file("caf\xE9/f", 1000);
  const HotspotReport r = scan_folder(t.path(), 1);
  ASSERT_EQ(r.entries.size(), 1u);
  // The report keeps the name's original bytes; only the JSON form changes them.
  EXPECT_EQ(r.entries[0].path, t.path("caf\xE9"));  // raw bytes inside
  const SortedJson j = to_json<SortedJson>(r);
  // In JSON the byte that is not valid UTF-8 becomes a replacement sequence, while the rest of the
  // path stays as it was.
  EXPECT_EQ(j["entries"][0]["path"], t.path("caf\xEF\xBF\xBD"));
}

TEST(ScanFolder, TrailingSlashDoesNotDoubleTheSeparator) {
  TempTree t;
  t.dir("d/x");
  // With "d/" as the root, the child row must read d/x and not d//x.
  const HotspotReport r = scan_folder(t.path("d") + "/", 1);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].path, t.path("d/x"));
}

}  // namespace
}  // namespace tessarine
