// Directory measurement on small trees with the awkward cases that break
// naive walkers: sparse files, hard links, link loops, unreadable folders,
// other file systems, cloud-sync folders, very deep trees.

#include "tessarine/dir_size.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../../core/src/fs/known_sizes.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"

namespace tessarine {
namespace {

using testing::TempTree;

TEST(DirSize, CountsAllocatedBlocksOfRegularFilesOnly) {
  TempTree t;
  t.file("one_byte", 1);
  t.file("sub/big", 300000);
  t.dir("empty");
  const std::uint64_t one = TempTree::allocated(t.path("one_byte"));
  const std::uint64_t big = TempTree::allocated(t.path("sub/big"));
  EXPECT_GT(one, 1u);  // a whole block, not the file's length
  EXPECT_EQ(dir_size(t.path()), one + big);
  EXPECT_EQ(dir_size(t.path("empty")), 0u);  // folders' own blocks do not count
}

TEST(DirSize, SparseFileCountsWrittenBlocksOnly) {
  TempTree t;
  t.sparse_file("disk.img", std::uint64_t{1} << 30, 8192);
  const std::uint64_t allocated = TempTree::allocated(t.path("disk.img"));
  EXPECT_LT(allocated, std::uint64_t{1} << 20);
  EXPECT_EQ(dir_size(t.path()), allocated);
}

TEST(DirSize, HardLinksCountOncePerLink) {
  TempTree t;
  t.file("a", 100000);
  t.hard_link("a", "b");
  EXPECT_EQ(dir_size(t.path()), 2 * TempTree::allocated(t.path("a")));
}

TEST(DirSize, LinksAreNeverFollowedInsideTheTree) {
  TempTree t;
  t.file("big/data", 500000);
  t.dir("tree");
  t.file("tree/small", 10);
  t.symlink(t.path("big"), "tree/to_big");
  t.symlink("..", "tree/up");          // a loop through the parent
  t.symlink("loop_b", "tree/loop_a");  // two links pointing at each other
  t.symlink("loop_a", "tree/loop_b");
  t.symlink(t.path("tree/small"), "tree/to_small");
  EXPECT_EQ(dir_size(t.path("tree")), TempTree::allocated(t.path("tree/small")));
  // A link given as the root itself is followed.
  EXPECT_EQ(dir_size(t.path("tree/to_big")), TempTree::allocated(t.path("big/data")));
}

TEST(DirSize, CloudSyncFoldersAreNotEntered) {
  TempTree t;
  for (const char* name : {"Dropbox", "OneDrive-Work", "Google Drive", "CloudStorage"}) {
    t.file(std::string(name) + "/f", 50000);
  }
  t.file("Boxes/f", 1000);          // not a cloud name
  t.file("Dropbox (Old)/f", 1000);  // neither
  EXPECT_EQ(dir_size(t.path()), TempTree::allocated(t.path("Boxes/f")) +
                                    TempTree::allocated(t.path("Dropbox (Old)/f")));
  // The root itself is measured whatever its name.
  EXPECT_EQ(dir_size(t.path("Dropbox")), TempTree::allocated(t.path("Dropbox/f")));
}

// A folder measured earlier counts with that size instead of being walked
// again, but only where the walk would have entered it.
TEST(DirSize, KnownSizesStandInForFoldersTheWalkWouldEnter) {
  TempTree t;
  t.file("home/projects/app/node_modules/pkg/index.js", 30000);
  t.file("home/projects/app/main.c", 2000);
  t.file("home/.npm/_cacache/blob", 40000);
  t.file("home/Dropbox/f", 50000);
  t.file("elsewhere/data", 60000);
  t.symlink(t.path("elsewhere"), "home/projects/linked");
  const std::uint64_t main_c = TempTree::allocated(t.path("home/projects/app/main.c"));

  KnownSizes truthful;
  for (const char* folder : {"home/projects/app/node_modules", "home/.npm"}) {
    truthful.remember(t.path(folder), dir_size(t.path(folder)));
  }
  EXPECT_EQ(dir_size_reusing(t.path("home"), truthful), dir_size(t.path("home")));

  // Sizes no walk would give show which were taken.
  KnownSizes planted;
  planted.remember(t.path("home/projects/app/node_modules"), 7);
  planted.remember(t.path("home/.npm"), 1000000000);
  planted.remember(t.path("home/projects/linked"), 100);  // a link: never entered
  planted.remember(t.path("home/Dropbox"), 100);          // a cloud folder: never entered
  EXPECT_EQ(dir_size_reusing(t.path("home/projects"), planted), main_c + 7);
  EXPECT_EQ(dir_size_reusing(t.path("home/.npm"), planted), 1000000000u);
  EXPECT_EQ(dir_size_reusing(t.path("home"), planted), main_c + 7 + 1000000000u);
}

TEST(DirSize, CloudFolderNames) {
  struct Case {
    const char* name;
    bool cloud;
  } cases[] = {
      {"Dropbox", true}, {"OneDrive-Company", true}, {"Dropbox-Work", true}, {"Box", true},
      {"Box-", true},    {"GoogleDrive", true},      {"Google Drive", true}, {"CloudStorage", true},
      {"Boxes", false},  {"Dropbox (Old)", false},   {"dropbox", false},     {"OneDrive_x", false},
      {"", false},       {"MyDropbox", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_cloud_folder_name(c.name), c.cloud) << c.name;
}

TEST(DirSize, PathsThatAreNoFolderMeasureZero) {
  TempTree t;
  t.file("file", 5000);
  EXPECT_EQ(dir_size(t.path("file")), 0u);
  EXPECT_EQ(dir_size(t.path("missing")), 0u);
  EXPECT_EQ(dir_size(""), 0u);
  EXPECT_TRUE(path_exists(t.path("file")));
  EXPECT_FALSE(is_dir(t.path("file")));
  EXPECT_FALSE(path_exists(t.path("missing")));
  t.symlink(t.path(), "link_to_root");
  EXPECT_TRUE(is_dir(t.path("link_to_root")));
  // Cut at its NUL byte this text would name the temporary folder itself.
  const std::string nul = t.path() + std::string("\0/file", 6);
  EXPECT_EQ(dir_size(nul), 0u);
  EXPECT_FALSE(path_exists(nul));
  EXPECT_FALSE(is_dir(nul));
}

TEST(DirSize, TreeThousandsOfLevelsDeepIsMeasuredWhole) {
  TempTree t;
  constexpr int kDepth = 3000;  // the path is far longer than PATH_MAX
  int fd = ::open(t.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < kDepth; ++i) {
    ASSERT_EQ(::mkdirat(fd, "level", 0755), 0);
    const int next = ::openat(fd, "level", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
    ASSERT_GE(fd, 0);
  }
  const int file = ::openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "z", 1), 1);
  ::fsync(file);
  struct stat st;
  ::fstat(file, &st);
  ::close(file);

  EXPECT_EQ(dir_size(t.path()), static_cast<std::uint64_t>(st.st_blocks) * 512);

  // Remove from the bottom up; the tree is too deep for path-based removal.
  ::unlinkat(fd, "bottom", 0);
  for (int i = 0; i < kDepth; ++i) {
    const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = parent;
    ::unlinkat(fd, "level", AT_REMOVEDIR);
  }
  ::close(fd);
}

// The engine, run in a prepared child, measures the tree and prints the record.
nlohmann::json measure_in_child(const std::string& path, bool (*prepare)(void*), void* context,
                                std::string* skip_reason) {
  const auto r = testing::run_prepared_child(
      {testing::engine_bin(), "--json", "hotspots", path, "--depth", "1"}, prepare, context);
  if (r.exit_status == 77) {
    *skip_reason = r.err;
    return {};
  }
  EXPECT_EQ(r.exit_status, 0) << r.err;
  return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(DirSize, UnreadableFolderCountsZeroAndSiblingsStillCount) {
  TempTree t;
  t.file("open/f", 40000);
  t.file("locked/secret", 90000);
  ::chmod(t.path("locked").c_str(), 0700);  // readable by its owner, root, only
  const bool as_root = ::geteuid() == 0;
  if (!as_root) ::chmod(t.path("locked").c_str(), 0);

  // Root reads everything: the child gives up root before it measures.
  const auto drop_root = [](void* root) -> bool {
    if (!*static_cast<bool*>(root)) return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
  };
  bool root_flag = as_root;
  std::string skip;
  const nlohmann::json report = measure_in_child(t.path(), drop_root, &root_flag, &skip);
  if (!skip.empty()) GTEST_SKIP() << "cannot drop privileges: " << skip;

  EXPECT_EQ(report["total_bytes"], TempTree::allocated(t.path("open/f")));
  bool locked_row = false;
  for (const auto& e : report["entries"]) {
    if (e["path"] == t.path("locked")) {
      locked_row = true;
      EXPECT_EQ(e["bytes"], 0);
    }
  }
  EXPECT_TRUE(locked_row) << "an unreadable folder still gets its row";
}

struct MountPlan {
  std::string source;
  std::string bind_target;
  std::string tmpfs_target;
};

TEST(DirSize, OtherMountsInsideTheTreeAreNotEntered) {
  TempTree t;
  t.file("outside/data", 200000);
  t.file("tree/own", 30000);
  t.dir("tree/bind");
  t.dir("tree/tmp");
  MountPlan plan{t.path("outside"), t.path("tree/bind"), t.path("tree/tmp")};

  // In a mount namespace of its own, so nothing leaks out of the test.
  const auto mount_both = [](void* p) -> bool {
    const auto* m = static_cast<MountPlan*>(p);
    if (!testing::enter_private_mount_namespace()) return false;
    if (::mount(m->source.c_str(), m->bind_target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return false;
    }
    if (::mount("none", m->tmpfs_target.c_str(), "tmpfs", 0, nullptr) != 0) return false;
    const int fd = ::open((m->tmpfs_target + "/f").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(100000, 'q');
    return fd >= 0 && ::write(fd, block.data(), block.size()) > 0 && ::close(fd) == 0;
  };
  std::string skip;
  const nlohmann::json report = measure_in_child(t.path("tree"), mount_both, &plan, &skip);
  if (!skip.empty() || report.is_null())
    GTEST_SKIP() << "this test needs to mount (root in a mount namespace)";

  EXPECT_EQ(report["total_bytes"], TempTree::allocated(t.path("tree/own")));
  for (const auto& e : report["entries"]) {
    EXPECT_NE(e["path"], t.path("tree/bind")) << "a bind mount got a row";
    EXPECT_NE(e["path"], t.path("tree/tmp")) << "a tmpfs mount got a row";
  }
}

}  // namespace
}  // namespace tessarine
