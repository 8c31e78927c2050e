#include "tessarine/volume.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "support/child_process.h"

namespace tessarine {
namespace {

TEST(Volume, SnapshotListingIsParsedLineByLine) {
  const std::string listing =
      "Snapshots for disk /:\n"
      "com.apple.TimeMachine.2024-03-07-123456.local\n"
      "com.apple.TimeMachine.2024-03-07-09.local\r\n"
      "com.apple.TimeMachine.2024-03-08--0930.local\n"
      "com.apple.TimeMachine.x.local\n"           // 29 bytes: the short date stands alone
      "com.apple.TimeMachine.local\n"             // too short
      "something.com.apple.TimeMachine.2024-03-07-123456.local\n"
      "com.apple.TimeMachine.2024-03-09-101010.localx\n"
      "com.apple.TimeMachine.2024-03-10-111111.local";  // no final line feed
  EXPECT_EQ(parse_local_snapshots(listing),
            (std::vector<std::string>{"2024-03-07 12:34", "2024-03-07", "2024-03-08 09:30", "x",
                                      "2024-03-10 11:11"}));
  EXPECT_TRUE(parse_local_snapshots("").empty());
}

int g_listings = 0;
std::vector<std::string> fake_snapshots() {
  ++g_listings;
  return {"2024-01-01 10:00"};
}

TEST(Volume, DerivedFigures) {
  struct Case {
    VolumeUsage usage;
    std::optional<std::int64_t> important;
    std::int64_t purgeable;
    std::int64_t after_purge;
    bool lists_snapshots;
  } cases[] = {
      {{1000, 400}, std::nullopt, 0, 400, false},  // Linux: no figure at all
      {{1000, 400}, 400, 0, 400, false},           // equal to free: nothing purgeable
      {{1000, 400}, 650, 250, 650, true},
      {{1000, 400}, 401, 1, 401, true},
      {{1000, 400}, 300, 0, 300, false},           // less than free: shown, not clamped
  };
  for (const Case& c : cases) {
    g_listings = 0;
    const VolumeInfo v = make_volume_info(c.usage, c.important, fake_snapshots);
    EXPECT_EQ(v.total_bytes, c.usage.capacity);
    EXPECT_EQ(v.free_bytes, c.usage.free);
    EXPECT_EQ(v.used_bytes, c.usage.capacity - c.usage.free);
    EXPECT_EQ(v.purgeable_bytes, c.purgeable);
    EXPECT_EQ(v.free_after_purge_bytes, c.after_purge);
    EXPECT_EQ(g_listings, c.lists_snapshots ? 1 : 0);
    EXPECT_EQ(v.snapshots.size(), c.lists_snapshots ? 1u : 0u);
  }
}

// ext4 keeps blocks for root (5% by default, often far more): they are free
// but not available. Counted as used, "used" and the unmeasured space grew
// by the whole reserve.
TEST(Volume, ReservedBlocksAreNeitherUsedNorFree) {
  struct Case {
    std::uint64_t block_size, blocks, free_blocks, available_blocks;
    std::int64_t capacity, free;
  } cases[] = {
      // 1000 blocks, 300 used, 700 free of which 500 a user may take.
      {4096, 1000, 700, 500, 800 * 4096, 500 * 4096},
      {4096, 1000, 700, 700, 1000 * 4096, 700 * 4096},  // no reserve
      {1024, 1000, 1000, 0, 0, 0},                       // empty, all reserved
      {512, 1000, 0, 0, 1000 * 512, 0},                  // full
      {4096, 1000, 2000, 0, 0, 0},  // a free count beyond the total is not negative use
      {4096, UINT64_MAX / 2, 0, 0, INT64_MAX, 0},  // saturates, never wraps
  };
  for (const Case& c : cases) {
    const VolumeUsage u = usage_from_blocks(c.block_size, c.blocks, c.free_blocks, c.available_blocks);
    EXPECT_EQ(u.capacity, c.capacity) << c.blocks << " " << c.free_blocks;
    EXPECT_EQ(u.free, c.free) << c.blocks << " " << c.free_blocks;
  }
}

// Used and free as df, an independent reader, prints them for the same
// volume. (Other processes may write meanwhile, hence the slack; the
// reserve this guards against is gigabytes.)
TEST(Volume, UsedAndFreeAreWhatDfShows) {
  const auto usage = volume_usage("/tmp");
  const auto df = testing::run_child({"/bin/df", "-B1", "--output=used,avail", "/tmp"}, "");
  ASSERT_EQ(df.exit_status, 0) << df.err;
  std::istringstream lines(df.out);
  std::string header_used, header_avail;
  std::int64_t used = 0, avail = 0;
  ASSERT_TRUE(lines >> header_used >> header_avail >> used >> avail) << df.out;
  ASSERT_TRUE(usage.has_value());
  constexpr std::int64_t kSlack = 256 << 20;
  EXPECT_NEAR(static_cast<double>(usage->capacity - usage->free), static_cast<double>(used), kSlack);
  EXPECT_NEAR(static_cast<double>(usage->free), static_cast<double>(avail), kSlack);
}

TEST(Volume, UsageOfARealPathAndFailures) {
  const auto root = volume_usage("/");
  ASSERT_TRUE(root.has_value());
  EXPECT_GT(root->capacity, 0);
  EXPECT_GE(root->capacity, root->free);

  const auto missing = volume_usage("/no/such/path/here");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message, "statfs failed for /no/such/path/here");
  EXPECT_FALSE(volume_usage(std::string("/tmp\0x", 6)).has_value());
}

TEST(Volume, MeasuredPathIsTheHomeFolder) {
  const std::string saved = ::getenv("HOME");
  ::setenv("HOME", "/srv/caf\xE9", 1);
  EXPECT_EQ(measured_path(), "/srv/caf\xEF\xBF\xBD");
  ::setenv("HOME", saved.c_str(), 1);
  EXPECT_EQ(measured_path(), saved);
  // Linux has no purgeable figure, so no snapshot listing ever runs here.
  EXPECT_EQ(important_capacity("/"), std::nullopt);
  EXPECT_TRUE(local_snapshots().empty());
}

}  // namespace
}  // namespace tessarine
