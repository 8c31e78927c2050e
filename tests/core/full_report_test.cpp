#include "tessarine/full_report.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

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
  EXPECT_EQ(unmeasured_bytes(100000000000, 60000000000, 50000000000), 0);
  EXPECT_EQ(unmeasured_bytes(100000000000, 60000000000, 10000000000), 30000000000);
  EXPECT_EQ(unmeasured_bytes(0, 0, 0), 0);
}

TEST(FullReport, FailsOnlyWhenTheVolumeCannotBeMeasured) {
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
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages.front(), "Analyzing type breakdown");
  EXPECT_EQ(messages.back(), "Putting it all together");
}

}  // namespace
}  // namespace tessarine
