#include "tessarine/human_size.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessarine {
namespace {

TEST(HumanSize, FormatsInBaseThousandWithTwoDecimals) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {999, "999 B"},
      {-999, "-999 B"},
      {1000, "1.00 KB"},
      {1500, "1.50 KB"},
      {1125, "1.12 KB"},  // exact tie goes to the even digit
      {1135, "1.14 KB"},  // 1.135 is not exact in binary: rounds from its true value
      {10485760, "10.49 MB"},
      {209715200, "209.72 MB"},
      {999999, "1000.00 KB"},  // unit chosen before rounding
      {999995000, "1000.00 MB"},
      {1000000000000000000, "1000.00 PB"},
      {std::numeric_limits<std::int64_t>::max(), "9223.37 PB"},
      {-1500, "-1.50 KB"},
  };
  for (const Case& c : cases) EXPECT_EQ(human_size(c.bytes), c.text) << c.bytes;
}

TEST(HumanSize, FixedUnitFormsAndSeconds) {
  EXPECT_EQ(gigabytes_text(12340000000), "12.34 GB");
  EXPECT_EQ(gigabytes_text(0), "0.00 GB");
  EXPECT_EQ(megabytes_or_gigabytes_text(999999999), "1000 MB");  // the unit before rounding
  EXPECT_EQ(megabytes_or_gigabytes_text(1000000000), "1.00 GB");
  EXPECT_EQ(megabytes_or_gigabytes_text(2), "0 MB");
  EXPECT_EQ(seconds_text(12340), "12.3 s");
  EXPECT_EQ(seconds_text(0), "0.0 s");
}

}  // namespace
}  // namespace tessarine
