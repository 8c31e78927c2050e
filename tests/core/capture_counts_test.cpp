// The capture pipeline's folders counted for the special check: its files
// and bytes through the core's walker, with the counts' own rules (no folder
// passed over for its name, links never followed, summaries only so deep,
// the cache on its own device), and why a count is not whole.

#include "../../core/src/special_check/capture_counts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"

namespace tessarine {
namespace {

using testing::EnvGuard;
using testing::TempTree;

constexpr const char* kTreeVar = "TESSARINE_TEST_CAPTURE_TREE";

const spc::CheckBudget& ample() {
  static const spc::CheckBudget budget(std::chrono::hours(1));
  return budget;
}

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The last hour: a frame written now is in it, one from a day ago is not.
spc::TimeSpan last_hour() { return {.since = now() - 3600, .until = now() + 60}; }

void set_modified(const std::string& path, std::int64_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(CaptureCounts, EveryFileBelowCountsButNoLink) {
  TempTree t;
  const std::string cache = t.path("cache");
  const std::string recordings = t.path("cache/recordings");
  t.file("cache/recordings/frame-1.jpg", 5000);
  t.file("cache/recordings/frame-old.jpeg", 5000);
  set_modified(t.path("cache/recordings/frame-old.jpeg"), now() - 86400);
  t.file("cache/recordings/seg-1.ocr.jsonl", 300);
  t.file("cache/recordings/sub/frame-2.jpg", 5000);  // not the folder's own
  t.file("cache/.hidden/h", 100);
  t.file("cache/Dropbox/d", 100);  // a cloud-sync name counts like any other
  t.file("outside/big", 100000);
  t.symlink(t.path("outside/big"), "cache/link-to-file");
  t.symlink(t.path("outside"), "cache/link-to-folder");

  std::int64_t bytes = 0;
  for (const char* file : {"recordings/frame-1.jpg", "recordings/frame-old.jpeg", "recordings/seg-1.ocr.jsonl",
                           "recordings/sub/frame-2.jpg", ".hidden/h", "Dropbox/d"}) {
    bytes += static_cast<std::int64_t>(TempTree::allocated(cache + "/" + file));
  }

  const spc::CacheSurvey survey = spc::survey_cache(cache, recordings, last_hour(), ample());
  EXPECT_FALSE(survey.failed);
  EXPECT_EQ(survey.bytes, bytes);
  ASSERT_TRUE(survey.recordings);
  EXPECT_EQ(survey.recordings->frames_in_span, 1);
  EXPECT_EQ(survey.recordings->ocr_files, 1);
  EXPECT_FALSE(survey.recordings_failed);

  const auto alone = spc::count_recordings(recordings, last_hour(), ample());
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->frames_in_span, 1);
  EXPECT_EQ(alone->ocr_files, 1);

  EXPECT_EQ(spc::count_files(cache, ample()), 6);

  // Summaries are counted down to folders eight below the root, no deeper.
  std::string deep = "summaries";
  for (int depth = 1; depth <= 9; ++depth) {
    deep += "/" + std::to_string(depth);
    t.file(deep + "/f", 10);
  }
  EXPECT_EQ(spc::count_files(t.path("summaries"), ample()), 8);
}

TEST(CaptureCounts, AMissingFolderOrASpentBudgetIsNoCount) {
  TempTree t;
  t.file("cache/recordings/frame-1.jpg", 10);
  t.file("plain", 10);
  const spc::CheckBudget spent(std::chrono::milliseconds(0));
  const struct {
    std::string folder;
    const spc::CheckBudget& budget;
    int error;
    bool out_of_time;
  } cases[] = {
      {t.path("missing"), ample(), ENOENT, false},
      {t.path("plain"), ample(), ENOTDIR, false},
      {t.path("cache"), spent, 0, true},
  };
  for (const auto& c : cases) {
    const auto check = [&](const std::optional<spc::FolderFailure>& failed, const char* what) {
      ASSERT_TRUE(failed) << what << " " << c.folder;
      EXPECT_EQ(failed->error, c.error) << what << " " << c.folder;
      EXPECT_EQ(failed->out_of_time, c.out_of_time) << what << " " << c.folder;
      if (!c.out_of_time) {
        EXPECT_EQ(failed->path, c.folder) << what;
      }
    };
    const auto files = spc::count_files(c.folder, c.budget);
    check(files ? std::nullopt : std::optional(files.error()), "files");
    const auto frames = spc::count_recordings(c.folder, last_hour(), c.budget);
    check(frames ? std::nullopt : std::optional(frames.error()), "recordings");
    const spc::CacheSurvey survey = spc::survey_cache(c.folder, c.folder + "/recordings", last_hour(), c.budget);
    check(survey.failed, "cache");
    EXPECT_FALSE(survey.recordings) << c.folder;
  }
}

// Checked as a user who may not list `locked`; run by the test below.
void expect_locked_folder_named(const std::string& tree) {
  const std::string cache = tree + "/cache";
  const std::string locked = cache + "/recordings";

  const auto files = spc::count_files(cache, ample());
  ASSERT_FALSE(files);
  EXPECT_EQ(files.error().path, locked);
  EXPECT_EQ(files.error().error, EACCES);

  const spc::CacheSurvey survey = spc::survey_cache(cache, locked, last_hour(), ample());
  ASSERT_TRUE(survey.failed);
  EXPECT_EQ(survey.failed->path, locked);
  EXPECT_EQ(survey.failed->error, EACCES);
  ASSERT_TRUE(survey.recordings_failed);
  EXPECT_EQ(survey.recordings_failed->path, locked);
  EXPECT_FALSE(survey.recordings);
}

TEST(CaptureCounts, AFolderThatCannotBeListedIsNamedWithItsError) {
  TempTree t;
  t.file("cache/recordings/frame-1.jpg", 10);
  t.file("cache/other/f", 10);
  ASSERT_EQ(::chmod(t.path("cache/recordings").c_str(), 0), 0);
  if (::geteuid() != 0) {
    expect_locked_folder_named(t.path());
    return;
  }
  // Root lists everything: the check runs again as nobody.
  EnvGuard tree(kTreeVar, t.path());
  const auto r = testing::run_test_in_child(
      "CaptureCountsAsNobody.DISABLED_NamesTheLockedFolder",
      [](void*) { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }, nullptr);
  if (r.exit_status == 77) GTEST_SKIP() << "cannot give up root: " << r.err;
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

TEST(CaptureCountsAsNobody, DISABLED_NamesTheLockedFolder) {
  const char* tree = std::getenv(kTreeVar);
  ASSERT_NE(tree, nullptr) << "started on its own";
  expect_locked_folder_named(tree);
}

// The cache is measured on its own device, as the directory measurement
// does; summaries are counted wherever they lie.
TEST(CaptureCounts, OnlyTheCacheKeepsToItsDevice) {
  TempTree t;
  t.file("cache/f", 4096);
  t.dir("cache/mnt");
  std::string mount_point = t.path("cache/mnt");
  EnvGuard tree(kTreeVar, t.path());
  const auto r = testing::run_test_in_child("CaptureCountsMounted.DISABLED_CountsByDevice",
                                            testing::mount_tmpfs_privately, mount_point.data());
  if (r.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

TEST(CaptureCountsMounted, DISABLED_CountsByDevice) {
  const char* tree = std::getenv(kTreeVar);
  ASSERT_NE(tree, nullptr) << "started on its own";
  const std::string cache = std::string(tree) + "/cache";
  TempTree on_mount(cache + "/mnt");
  on_mount.file("g", 4096);

  EXPECT_EQ(spc::count_files(cache, ample()), 2);
  const spc::CacheSurvey survey = spc::survey_cache(cache, "", last_hour(), ample());
  EXPECT_FALSE(survey.failed);
  EXPECT_EQ(survey.bytes, static_cast<std::int64_t>(TempTree::allocated(cache + "/f")));
}

}  // namespace
}  // namespace tessarine
