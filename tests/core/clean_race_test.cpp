// Cleanup against a folder swapped for a link while it works: another
// program exchanges victim/ with a link to other/ as fast as it can, while
// victim/target is cleaned, round after round. Whatever the timing, the item
// moved must be the one its trash entry says it was, and nothing else may
// change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "support/env_guard.h"
#include "support/file_text.h"
#include "support/temp_tree.h"
#include "tessarine/clean_paths.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using testing::EnvGuard;
using testing::read_file;
using testing::TempTree;
using testing::write_file;

// Every entry below `root` with what it holds: a file its content's hash, a
// link its target, a folder nothing. Links are never followed.
std::map<std::string, std::string> listing(const std::string& root) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string path = e.path().string().substr(root.size());
    if (e.is_symlink()) {
      entries[path] = "link " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      entries[path] = "file " + std::to_string(std::hash<std::string>{}(read_file(e.path())));
    } else {
      entries[path] = "folder";
    }
  }
  return entries;
}

// Exchanges two names (a folder and a link) over and over until stopped,
// and always stops with both where they started.
class Swapper {
 public:
  Swapper(std::string a, std::string b) : a_(std::move(a)), b_(std::move(b)) {
    thread_ = std::thread([this] {
      bool swapped = false;
      while (!stop_.load(std::memory_order_relaxed)) {
        if (::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0) {
          swapped = !swapped;
          swaps_.fetch_add(1, std::memory_order_relaxed);
        }
      }
      if (swapped) ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
    });
  }
  ~Swapper() { stop(); }

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long swaps() const { return swaps_; }

 private:
  std::string a_, b_;
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};

TEST(CleanRace, AFolderSwappedForALinkNeverMovesTheWrongItem) {
  constexpr int kRounds = 300;
  constexpr int kFillers = 20;
  TempTree tree(testing::memory_temp_dir());
  tree.dir("home");
  EnvGuard home_guard("HOME", tree.path("home"));
  EnvGuard xdg_guard("XDG_DATA_HOME", std::nullopt);
  const std::string trash = tree.path("home/.local/share/Trash");
  const std::string work = tree.path("work");
  tree.dir("work/victim");
  tree.dir("work/other");
  tree.symlink("other", "work/swap");

  int moved = 0;
  int wrong = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Each target is a folder whose "origin" names the folder it is in, so
    // an item in the Trash shows where it was taken from. Its other files
    // give the measurement before the move something to walk, as real
    // folders do.
    for (const std::string folder : {"victim", "other"}) {
      write_file(work + "/" + folder + "/target/origin", folder);
      for (int i = 0; i < kFillers; ++i) {
        write_file(work + "/" + folder + "/target/filler" + std::to_string(i), "");
      }
    }
    fs::remove_all(trash);
    const auto before = listing(work);

    Swapper swapper(work + "/victim", work + "/swap");
    const DeleteResult r = clean_paths({work + "/victim/target"}, "race", Lang::en);
    swapper.stop();
    ASSERT_TRUE(fs::is_directory(fs::symlink_status(work + "/victim")));

    ASSERT_EQ(r.outcomes.size(), 1u);
    auto after = listing(work);
    if (!r.outcomes[0].ok) {
      // Refused: nothing moved, nothing left in the Trash.
      EXPECT_EQ(after, before) << "round " << round << ": " << *r.outcomes[0].error;
      EXPECT_TRUE(!fs::exists(trash + "/info") || fs::is_empty(trash + "/info"));
      continue;
    }
    ++moved;
    ASSERT_EQ(fs::directory_iterator(trash + "/info")->path().filename(), "target.trashinfo");
    const std::string info = read_file(trash + "/info/target.trashinfo");
    const std::size_t start = info.find("\nPath=") + 6;
    const std::string original = info.substr(start, info.find('\n', start) - start);
    ASSERT_TRUE(original.starts_with(work + "/")) << original;
    // Restoring puts the item back at `original`: it must have come from
    // there, and it is the only thing that left the tree.
    const std::string relative = original.substr(work.size());
    const std::string origin = read_file(trash + "/files/target/origin");
    if ("/" + origin + "/target" != relative) ++wrong;
    EXPECT_EQ("/" + origin + "/target", relative) << "round " << round;
    auto expected = before;
    std::erase_if(expected, [&](const auto& e) { return e.first.starts_with(relative); });
    EXPECT_EQ(after, expected) << "round " << round;
  }
  std::printf("%d rounds: %d moved, %d of them the wrong item\n", kRounds, moved, wrong);
  EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace tessarine
