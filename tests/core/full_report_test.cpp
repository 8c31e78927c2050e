/*
 * Tests the full report's pure rules and one whole run: when the index total counts as degraded
 * against the measured hoards, how unmeasured space is floored, that a failing index still yields
 * a report, and that the hoard totals inside the full report match a standalone folder_hoards walk
 * over a temporary home.
 */
#include "tessarine/full_report.h"

#include <gtest/gtest.h>

#include "support/env_guard.h"
#include "support/temp_tree.h"
#include "tessarine/folder_hoards.h"

namespace tessarine {
namespace {

// At 30,000,000,000 measured bytes, an index total of 3,000,000,000 is enough and one byte less is
// degraded; at 20,000,000,000 or less the rule never fires, even with an empty index.
TEST(FullReport, DegradedRuleAgainstTheHoards) {
  struct Case {
    std::int64_t hoards_measured;
    std::int64_t index_total;
    bool degraded;
  } cases[] = {
      {30000000000, 2999999999, true},
      {30000000000, 3000000000, false},
      {20000000000, 0, false},  // 20 GB or less never is
      {20000000001, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index_degraded_full(c.hoards_measured, c.index_total), c.degraded)
        << c.hoards_measured << " " << c.index_total;
  }
}

TEST(FullReport, UnmeasuredSpaceNeverGoesNegative) {
  // The result is the total minus both parts, floored at zero: 100 - 60 - 50 would be -10 GB and
  // gives 0, while 100 - 60 - 10 gives 30 GB.
  EXPECT_EQ(unmeasured_bytes(100000000000, 60000000000, 50000000000), 0);
  EXPECT_EQ(unmeasured_bytes(100000000000, 60000000000, 10000000000), 30000000000);
  EXPECT_EQ(unmeasured_bytes(0, 0, 0), 0);
}

TEST(FullReport, FailsOnlyWhenTheVolumeCannotBeMeasured) {
  // Every index query fails here, yet the report still succeeds, with types and top left empty.
  const auto failing_index = index_from_lists(
      [](const IndexQuery&) -> Result<std::vector<IndexHit>> { return fail("index is gone"); });
  std::vector<std::string> messages;
  const auto report = full_report(failing_index, Lang::en, [&](std::uint32_t, std::string_view m) {
    messages.emplace_back(m);
  });
  ASSERT_TRUE(report.has_value()) << report.error().message;
  EXPECT_TRUE(report->types.empty());
  EXPECT_TRUE(report->top.empty());
  EXPECT_EQ(report->lang, "en");
  EXPECT_EQ(report->freed_total_bytes, 0);  // a fresh data folder has no journal rows
  // Asking for at least four messages keeps the first and last checks below on separate calls.
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages.front(), "Analyzing type breakdown");
  EXPECT_EQ(messages.back(), "Putting it all together");
}

// The hoards reuse what the junk inventory measured (node_modules inside a
// project, a package cache that is a hoards candidate itself); the totals
// must come out as if every folder had been walked.
TEST(FullReport, HoardsThatReuseJunkSizesMeasureTheSame) {
  testing::TempTree tree;
  // HOME and the data folder point into the temporary tree, so both walks see only the five files
  // written below.
  testing::EnvGuard home("HOME", tree.path("home"));
  testing::EnvGuard data("XDG_DATA_HOME", tree.path("data"));
  tree.file("home/projects/app/node_modules/pkg/index.js", 70000);
  tree.file("home/projects/app/node_modules/.bin/tool", 9000);
  tree.file("home/projects/app/src/main.js", 3000);
  tree.file("home/.npm/_cacache/content/blob", 50000);
  tree.file("home/Documents/notes.txt", 20000);

  const auto no_index = index_from_lists(
      [](const IndexQuery&) -> Result<std::vector<IndexHit>> { return std::vector<IndexHit>{}; });
  // The index has no hits, so ai_junk can only be nonzero from what the junk inventory finds on
  // disk.
  const auto report = full_report(no_index, Lang::en, {});
  ASSERT_TRUE(report.has_value()) << report.error().message;
  ASSERT_TRUE(report->hoards.complete);
  EXPECT_GT(report->ai_junk.total_bytes, 0);

  // A standalone hoards walk must give the same measured total, and that total is the sum of the
  // allocated sizes of all five files.
  const HoardReport alone = folder_hoards(Lang::en, {}, 0, 100);
  EXPECT_EQ(report->hoards.measured_total_bytes, alone.measured_total_bytes);
  EXPECT_EQ(
      static_cast<std::uint64_t>(alone.measured_total_bytes),
      testing::TempTree::allocated(tree.path("home/projects/app/node_modules/pkg/index.js")) +
          testing::TempTree::allocated(tree.path("home/projects/app/node_modules/.bin/tool")) +
          testing::TempTree::allocated(tree.path("home/projects/app/src/main.js")) +
          testing::TempTree::allocated(tree.path("home/.npm/_cacache/content/blob")) +
          testing::TempTree::allocated(tree.path("home/Documents/notes.txt")));
}

}  // namespace
}  // namespace tessarine
