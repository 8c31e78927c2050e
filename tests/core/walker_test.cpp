// The one walker behind every walk of the core, on small trees: which
// entries a visitor is shown and which folders are entered under each rule,
// whether or not the visitor takes the entries' status (the device is then
// checked in two different places), and the folders it cannot read.

#include "../../core/src/fs/walker.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>

#include "../../core/src/fs/file_walk.h"
#include "../../core/src/fs/tree_walk.h"
#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"

namespace tessarine {
namespace {

using platform::EntryKind;
using testing::EnvGuard;
using testing::TempTree;
using Paths = std::vector<std::string>;

// Enters every folder it is shown, unless `declines` says no, and keeps the
// paths of all entries shown, relative to `base`.
class Recorder final : public WalkVisitor {
 public:
  Recorder(std::string base, bool take_status) : base_(std::move(base) + "/"), take_status_(take_status) {}

  std::function<bool(WalkEntry&)> declines = [](WalkEntry&) { return false; };
  std::function<void(WalkEntry&)> also = [](WalkEntry&) {};

  Step entry(WalkFolder& folder, WalkEntry& entry) override {
    EXPECT_EQ(entry.depth(), folder.depth + 1);
    if (take_status_) {
      EXPECT_NE(entry.status(), nullptr) << entry.path();
    }
    also(entry);
    const bool enter = entry.kind() == EntryKind::directory && !declines(entry);
    std::string path = entry.path();
    std::lock_guard lock(mutex_);
    seen_.push_back(path.starts_with(base_) ? path.substr(base_.size()) : path);
    return {enter, 0};
  }

  Paths seen() {
    std::sort(seen_.begin(), seen_.end());
    return seen_;
  }

 private:
  const std::string base_;
  const bool take_status_;
  std::mutex mutex_;
  Paths seen_;
};

// root: a/f, a/b/f, a/b/c/f, .hidden/f, Dropbox/f, .Trash-1000/f, Library/f,
// skipme/f, data/Trash/f (the home trash), link_to_a -> a, to_file -> a/f.
class WalkerTest : public ::testing::Test {
 protected:
  WalkerTest() : data_home_("XDG_DATA_HOME", t_.path("data")) {
    for (const char* file : {"a/f", "a/b/f", "a/b/c/f", ".hidden/f", "Dropbox/f", ".Trash-1000/f",
                             "Library/f", "skipme/f", "data/Trash/f"}) {
      t_.file(file, 10);
    }
    t_.symlink(t_.path("a"), "link_to_a");
    t_.symlink(t_.path("a/f"), "to_file");
  }

  Paths walk_seen(const Paths& roots, const WalkRules& rules, bool take_status,
                  const std::function<void(Recorder&)>& adjust = {}) {
    Recorder recorder(t_.path(), take_status);
    if (adjust) adjust(recorder);
    Paths absolute;
    for (const std::string& root : roots) absolute.push_back(t_.path(root));
    const WalkOutcome outcome = walk(absolute, rules, recorder);
    EXPECT_EQ(outcome.unreadable.count, 0u);
    EXPECT_EQ(outcome.root_errors, std::vector<int>(roots.size(), 0));
    return recorder.seen();
  }

  TempTree t_;
  EnvGuard data_home_;
};

TEST_F(WalkerTest, RulesDecideWhatIsShownAndEntered) {
  const Paths top = {".Trash-1000", ".hidden", "Dropbox", "Library", "a", "data", "skipme"};
  const Paths a = {"a/b", "a/b/c", "a/b/c/f", "a/b/f", "a/f"};
  const auto with = [](Paths base, const Paths& more) {
    base.insert(base.end(), more.begin(), more.end());
    std::sort(base.begin(), base.end());
    return base;
  };
  const std::string_view library = "Library";
  const Paths skipped_paths = {t_.path("skipme")};
  std::atomic<bool> stop{false};

  struct Case {
    const char* name;
    Paths roots;
    std::function<void(WalkRules&)> rules;
    std::function<void(Recorder&)> visitor;
    Paths seen;
  };
  const Case cases[] = {
      {"cloud folders are shown, not entered; links are neither",
       {""}, {}, {},
       with(top, with(a, {".Trash-1000/f", ".hidden/f", "Library/f", "data/Trash", "data/Trash/f",
                          "skipme/f"}))},
      {"cloud folders entered when allowed",
       {""}, [](WalkRules& r) { r.skip_cloud = false; }, {},
       with(top, with(a, {".Trash-1000/f", ".hidden/f", "Dropbox/f", "Library/f", "data/Trash",
                          "data/Trash/f", "skipme/f"}))},
      {"depth limit: folders down to depth 1 are read",
       {""}, [](WalkRules& r) { r.max_depth = 1; }, {},
       with(top, {".Trash-1000/f", ".hidden/f", "Library/f", "a/b", "a/f", "data/Trash", "skipme/f"})},
      {"depth 0 lists the root only", {""}, [](WalkRules& r) { r.max_depth = 0; }, {}, top},
      {"hidden folders are shown, not entered",
       {""}, [](WalkRules& r) { r.skip_hidden = true; }, {},
       with(top, with(a, {"Library/f", "data/Trash", "data/Trash/f", "skipme/f"}))},
      {"trash folders by name, and the home trash not even shown",
       {""}, [](WalkRules& r) { r.skip_trash = true; }, {},
       with(top, with(a, {".hidden/f", "Library/f", "skipme/f"}))},
      {"named folders",
       {""}, [&](WalkRules& r) { r.skip_names = std::span(&library, 1); }, {},
       with(top, with(a, {".Trash-1000/f", ".hidden/f", "data/Trash", "data/Trash/f", "skipme/f"}))},
      {"skipped paths are neither shown nor entered",
       {""}, [&](WalkRules& r) { r.skip_paths = skipped_paths; }, {},
       with({".Trash-1000", ".hidden", "Dropbox", "Library", "a", "data"},
            with(a, {".Trash-1000/f", ".hidden/f", "Library/f", "data/Trash", "data/Trash/f"}))},
      {"the visitor declines a folder",
       {"a"}, {},
       [](Recorder& r) { r.declines = [](WalkEntry& e) { return e.name() == "b"; }; },
       {"a/b", "a/f"}},
      {"a stop flag set while the root is listed: no folder after it is read",
       {""}, [&](WalkRules& r) { r.stop = &stop; },
       [&](Recorder& r) { r.also = [&](WalkEntry&) { stop = true; }; }, top},
      {"a link at a root is followed",
       {"link_to_a"}, {}, {},
       {"link_to_a/b", "link_to_a/b/c", "link_to_a/b/c/f", "link_to_a/b/f", "link_to_a/f"}},
      {"several roots", {"a/b", "Library", "Dropbox"}, {}, {},
       {"Dropbox/f", "Library/f", "a/b/c", "a/b/c/f", "a/b/f"}},
      {"no roots", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    for (const bool take_status : {false, true}) {
      stop = false;
      WalkRules rules;
      if (c.rules) c.rules(rules);
      EXPECT_EQ(walk_seen(c.roots, rules, take_status, c.visitor), c.seen)
          << c.name << (take_status ? ", with status" : ", without status");
    }
  }
}

// A root reached through a link stays on the device of the folder the link
// leads to, not of the link.
TEST_F(WalkerTest, RootThroughALinkKeepsToTheDeviceItLeadsTo) {
  if (!std::filesystem::exists("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  std::string shm = "/dev/shm/tessarine-walker-XXXXXX";
  ASSERT_NE(::mkdtemp(shm.data()), nullptr);
  struct Cleanup {
    std::string path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{shm};
  std::filesystem::create_directories(shm + "/sub");
  std::filesystem::create_directories(shm + "/sub/deeper");
  t_.symlink(shm, "to_shm");

  for (const bool take_status : {false, true}) {
    EXPECT_EQ(walk_seen({"to_shm"}, WalkRules{}, take_status),
              (Paths{"to_shm/sub", "to_shm/sub/deeper"}));
    // Below a root, the link is never followed.
    const Paths seen = walk_seen({""}, WalkRules{}, take_status);
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(),
                             [](const std::string& p) { return p.starts_with("to_shm"); }));
  }
}

struct Mounts {
  std::string tree;
};

bool mount_inside(void* context) {
  const std::string tree = static_cast<Mounts*>(context)->tree;
  return testing::enter_private_mount_namespace() &&
         ::mount("tmpfs", (tree + "/Library").c_str(), "tmpfs", 0, "mode=0755") == 0 &&
         ::mkdir((tree + "/Library/on_tmpfs").c_str(), 0755) == 0 &&
         // Same device as its source, another mount: only the mount id tells.
         ::mount((tree + "/a/b").c_str(), (tree + "/skipme").c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         // The mount table writes a space in a path as an escape.
         ::mkdir((tree + "/odd name").c_str(), 0755) == 0 &&
         ::mount("tmpfs", (tree + "/odd name").c_str(), "tmpfs", 0, "mode=0755") == 0 &&
         ::mkdir((tree + "/odd name/on_tmpfs").c_str(), 0755) == 0;
}

TEST_F(WalkerTest, OtherMountsInsideARootAreShownButNotEntered) {
  Mounts plan{t_.path()};
  EnvGuard tree("TESSARINE_TEST_WALKER_TREE", t_.path());
  const auto r = testing::run_test_in_child("WalkerMountChild.DISABLED_StaysOnTheRootsMount",
                                            mount_inside, &plan);
  if (r.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

// Run only by the test above, inside its mount namespace.
TEST(WalkerMountChild, DISABLED_StaysOnTheRootsMount) {
  const char* tree = std::getenv("TESSARINE_TEST_WALKER_TREE");
  ASSERT_NE(tree, nullptr) << "started on its own";
  const Paths roots = {tree};
  for (const bool take_status : {false, true}) {
    Recorder recorder(tree, take_status);
    (void)walk(roots, WalkRules{}, recorder);
    const Paths seen = recorder.seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Library"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "skipme"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "odd name"), 1);
    for (const std::string& path : seen) {
      EXPECT_FALSE(path.starts_with("Library/") || path.starts_with("skipme/") ||
                   path.starts_with("odd name/"))
          << path;
    }
    Recorder anywhere(tree, take_status);
    WalkRules rules;
    rules.same_device = false;
    (void)walk(roots, rules, anywhere);
    const Paths all = anywhere.seen();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Library/on_tmpfs"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "skipme/c/f"), 1);
  }
}

TEST_F(WalkerTest, FoldersThatVanishBeforeTheirTurnAreUnreadable) {
  // Listed, then gone by the time they are opened: as unreadable for root as
  // for anyone.
  for (int i = 0; i < 10; ++i) t_.dir("gone/" + std::to_string(i));
  Recorder recorder(t_.path(), false);
  recorder.also = [](WalkEntry& e) { ::rmdir(e.path().c_str()); };
  const WalkOutcome outcome = walk(Paths{t_.path("gone")}, WalkRules{}, recorder);
  EXPECT_EQ(outcome.unreadable.count, 10u);
  ASSERT_EQ(outcome.unreadable.first.size(), UnreadableFolders::kKeptPaths);
  for (const std::string& path : outcome.unreadable.first) {
    EXPECT_TRUE(path.starts_with(t_.path("gone/"))) << path;
  }

  // A root that is missing or no folder holds nothing to read.
  Recorder roots_only(t_.path(), false);
  const WalkOutcome odd =
      walk(Paths{t_.path("missing"), t_.path("a/f"), t_.path("a")}, WalkRules{}, roots_only);
  EXPECT_EQ(odd.root_errors, (std::vector<int>{ENOENT, ENOTDIR, 0}));
  EXPECT_EQ(odd.unreadable.count, 0u);
}

// Checked as a user who may not list `locked`.
void expect_locked_folder_reported(const std::string& tree) {
  const Paths locked = {tree + "/locked"};
  const TreeMeasure measure = measure_tree(tree, 1);
  EXPECT_EQ(measure.unreadable.count, 1u);
  EXPECT_EQ(measure.unreadable.first, locked);
  EXPECT_EQ(measure.rows.size(), 2u) << "the unreadable folder keeps its row";

  const FileWalkOutcome files = walk_files(tree, FileWalkRules{}, [](const FoundFile&) {});
  EXPECT_TRUE(files.root_read);
  EXPECT_EQ(files.unreadable.first, locked);

  Recorder recorder(tree, false);
  const WalkOutcome root = walk(locked, WalkRules{}, recorder);
  EXPECT_EQ(root.root_errors, std::vector<int>{EACCES});
  EXPECT_EQ(root.unreadable.first, locked);
}

TEST(WalkerUnreadable, AFolderWeMayNotListIsReported) {
  TempTree t;
  t.file("locked/secret", 10);
  t.file("open/f", 10);
  ::chmod(t.path("locked").c_str(), 0);
  if (::geteuid() != 0) {
    expect_locked_folder_reported(t.path());
    return;
  }
  // Root lists everything: the check runs again as nobody.
  EnvGuard tree("TESSARINE_TEST_WALKER_TREE", t.path());
  const auto r = testing::run_test_in_child(
      "WalkerAsNobody.DISABLED_ReportsTheLockedFolder",
      [](void*) { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }, nullptr);
  if (r.exit_status == 77) GTEST_SKIP() << "cannot give up root: " << r.err;
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

// Run only by the test above, as another user.
TEST(WalkerAsNobody, DISABLED_ReportsTheLockedFolder) {
  const char* tree = std::getenv("TESSARINE_TEST_WALKER_TREE");
  ASSERT_NE(tree, nullptr) << "started on its own";
  expect_locked_folder_reported(tree);
}

// Paths pass PATH_MAX long before 3,000 levels: every level is still read and
// the file at the bottom shown, by the walker and by the file walk alike, and
// a depth limit stops at its level.
TEST_F(WalkerTest, ThousandsOfLevelsPastPathMax) {
  constexpr std::uint32_t kDepth = 3000;
  int fd = ::open(t_.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (std::uint32_t i = 0; i < kDepth; ++i) {
    ASSERT_EQ(::mkdirat(fd, i == 0 ? "deep" : "level", 0755), 0);
    const int next = ::openat(fd, i == 0 ? "deep" : "level", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
    ASSERT_GE(fd, 0);
  }
  const int file = ::openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
  ::close(fd);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "z", 1), 1);
  ::close(file);

  class Deepest final : public WalkVisitor {
   public:
    Step entry(WalkFolder& /*folder*/, WalkEntry& entry) override {
      std::lock_guard lock(mutex_);
      deepest = std::max(deepest, entry.depth());
      if (entry.kind() == EntryKind::regular) bottom = entry.path();
      return {entry.kind() == EntryKind::directory, 0};
    }
    std::mutex mutex_;
    std::uint32_t deepest = 0;
    std::string bottom;
  };
  const Paths root{t_.path("deep")};
  Deepest all;
  const WalkOutcome outcome = walk(root, WalkRules{}, all);
  EXPECT_EQ(outcome.unreadable.count, 0u);
  EXPECT_EQ(all.deepest, kDepth);  // "deep" is level 0, "bottom" sits below the last level
  EXPECT_GT(all.bottom.size(), static_cast<std::size_t>(PATH_MAX));
  EXPECT_TRUE(all.bottom.ends_with("/level/bottom"));

  Deepest limited;
  WalkRules rules;
  rules.max_depth = 100;
  (void)walk(root, rules, limited);
  EXPECT_EQ(limited.deepest, 101u);  // folders at depth 100 are read, not entered below
  EXPECT_TRUE(limited.bottom.empty());

  std::vector<std::string> found;
  const FileWalkOutcome files = walk_files(t_.path("deep"), FileWalkRules{}, [&](const FoundFile& f) {
    found.push_back(f.dir + "/" + std::string(f.name));
  });
  EXPECT_TRUE(files.root_read);
  EXPECT_EQ(found, std::vector<std::string>{all.bottom});
}

// Every level holds a leaf folder beside the one that goes on, so the walk
// holds each level open while it goes down the other: deeper than the budget
// of held folders, the rest must open by path, and nothing stays open after.
TEST_F(WalkerTest, BranchingDeeperThanTheHeldFoldersBudget) {
  constexpr int kDepth = 700;
  std::string path = t_.path("branchy");
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  for (int i = 0; i < kDepth; ++i) {
    ASSERT_EQ(::mkdir((path + "/leaf").c_str(), 0755), 0);
    const int file = ::open((path + "/leaf/f").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ::close(file);
    path += "/n";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  }
  const auto open_descriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  Recorder warm_up(t_.path("branchy"), false);
  (void)walk(Paths{t_.path("branchy/leaf")}, WalkRules{}, warm_up);
  const auto before = open_descriptors();  // the walker's lasting handles are open by now

  class Files final : public WalkVisitor {
   public:
    Step entry(WalkFolder& /*folder*/, WalkEntry& entry) override {
      if (entry.kind() == EntryKind::regular) ++count;
      return {entry.kind() == EntryKind::directory, 0};
    }
    std::atomic<int> count{0};
  } files;
  const WalkOutcome outcome = walk(Paths{t_.path("branchy")}, WalkRules{}, files);
  EXPECT_EQ(outcome.unreadable.count, 0u);
  EXPECT_EQ(files.count.load(), kDepth);
  EXPECT_EQ(open_descriptors(), before);
}

// With names this long, 254 entries and the two dots leave the 64 KiB
// listing buffer just room enough for the longest entry the system allows,
// 255 leave less, and 256 more than fill it: where a file system fills
// listings whole, the walk takes a batch with room to spare as the last,
// and must not lose the entries of a batch that ended for want of room.
TEST_F(WalkerTest, ListingsThatFillTheBufferToTheBrimAreReadToTheEnd) {
  const std::vector<int> counts = {1, 254, 255, 256, 257, 600};
  for (const int count : counts) {
    const std::string folder = "brim/" + std::to_string(count) + "/";
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i);
      t_.file(folder + std::string(229 - number.size(), 'n') + number, 0);
    }
  }
  const Paths seen = walk_seen({"brim"}, WalkRules{}, /*take_status=*/false);
  for (const int count : counts) {
    const std::string folder = "brim/" + std::to_string(count) + "/";
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [&](const std::string& path) { return path.starts_with(folder); }),
              count)
        << folder;
  }
}

}  // namespace
}  // namespace tessarine
