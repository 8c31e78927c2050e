// A cleanup killed at any moment: the real engine, cleaning many small files,
// gets SIGKILL after a random short while, again and again. Nothing may be
// lost, and once the next cleanup has run, trash-cli must find every entry
// whole: no info file it cannot parse, none without its item.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/file_text.h"
#include "support/temp_tree.h"

namespace tessarine::engine {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempTree;
using testing::write_file;

constexpr int kFiles = 1000;
constexpr int kKills = 20;
constexpr std::chrono::microseconds kLongestRun{100000};

std::optional<std::string> on_path(const std::string& program) {
  std::istringstream dirs(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) {
      return dir + "/" + program;
    }
  }
  return std::nullopt;
}

std::string info_path_line(const std::string& info) {
  const std::size_t start = info.find("\nPath=");
  if (start == std::string::npos) return "";
  const std::size_t end = info.find('\n', start + 6);
  return end == std::string::npos ? "" : info.substr(start + 6, end - start - 6);
}

// On a disk, where each entry waits for its sync: a kill then often lands
// between an entry's two steps, as it would for a user.
class CleanKill : public ::testing::Test {
 protected:
  TempTree t_;
  const std::string home_ = t_.path("home");
  const std::string trash_ = home_ + "/.local/share/Trash";
  const std::vector<std::string> env_ = {
      "HOME=" + home_, "XDG_DATA_HOME=" + home_ + "/.local/share", "TESSARINE_LANG=en"};

  std::string file(int i) const {
    char name[32];
    std::snprintf(name, sizeof name, "junk/f%04d", i);
    return t_.path(name);
  }

  std::vector<std::string> still_in_place(int count) const {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      if (fs::exists(file(i))) paths.push_back(file(i));
    }
    return paths;
  }

  // Starts the engine on `paths` and kills it after `delay`, or lets it
  // finish when there is none.
  void clean(const std::vector<std::string>& paths,
             std::optional<std::chrono::microseconds> delay) {
    std::vector<std::string> argv = {testing::engine_bin(), "--json", "clean", "--yes"};
    argv.insert(argv.end(), paths.begin(), paths.end());
    testing::Conversation engine(argv, {.env = env_});
    if (delay) {
      std::this_thread::sleep_for(*delay);
      engine.signal(SIGKILL);
      engine.finish();
    } else {
      EXPECT_EQ(engine.finish(), 0);
    }
  }

  // Sets everything in info/ two minutes back, as if the killed cleanup had
  // been long ago.
  void age_leftovers() const {
    std::error_code ec;
    const timespec past[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    for (const auto& e : fs::directory_iterator(trash_ + "/info", ec)) {
      ::utimensat(AT_FDCWD, e.path().c_str(), past, AT_SYMLINK_NOFOLLOW);
    }
  }

  // Info files without their item, or without a Path= line a peer can read.
  std::set<std::string> broken_entries() const {
    std::set<std::string> broken;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(trash_ + "/info", ec)) {
      const std::string name = e.path().filename();
      if (!name.ends_with(".trashinfo")) continue;
      const std::string item = name.substr(0, name.size() - std::string(".trashinfo").size());
      if (!fs::exists(fs::symlink_status(trash_ + "/files/" + item)) ||
          info_path_line(read_file(e.path())).empty()) {
        broken.insert(name);
      }
    }
    return broken;
  }
};

TEST_F(CleanKill, AKilledCleanupLeavesNoBrokenTrashEntry) {
  const auto trash_list = on_path("trash-list");
  if (!trash_list) GTEST_SKIP() << "trash-list not on PATH (scripts/deps.sh installs trash-cli)";
  for (int i = 0; i < kFiles; ++i) write_file(file(i), "f" + std::to_string(i));

  // Each run is killed soon, the start of the process included, so that
  // twenty of them take seconds and leave most files for the last check.
  std::mt19937 random(22);
  std::uniform_int_distribution<long> moment(0, kLongestRun.count());
  std::set<std::string> broken_after_kills;
  std::set<std::string> drafts;  // what unfinished moves left beside the entries
  for (int kill = 0; kill < kKills; ++kill) {
    clean(still_in_place(kFiles), std::chrono::microseconds(moment(random)));
    age_leftovers();
    broken_after_kills.merge(broken_entries());
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(trash_ + "/info", ec)) {
      if (!e.path().filename().string().ends_with(".trashinfo")) drafts.insert(e.path().filename());
    }
  }
  // The next cleanup, of one more file, opens the same trash.
  write_file(file(kFiles), "last");
  clean({file(kFiles)}, std::nullopt);

  const std::set<std::string> broken = broken_entries();
  std::printf(
      "%d kills, %zu files moved: %zu drafts and %zu broken entries left by the kills, "
      "%zu broken entries after the next cleanup\n",
      kKills, kFiles - still_in_place(kFiles).size(), drafts.size(), broken_after_kills.size(),
      broken.size());
  EXPECT_TRUE(broken.empty()) << *broken.begin();
  // Nor any draft of an info file: all of them were long enough ago.
  for (const auto& e : fs::directory_iterator(trash_ + "/info")) {
    EXPECT_TRUE(e.path().filename().string().ends_with(".trashinfo")) << e.path();
  }
  const auto listed = testing::run_child({*trash_list}, "", {.env = env_});
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_EQ(listed.err.find("Parse Error"), std::string::npos) << listed.err;
  // One line per entry ("date time path"); trashes of other mounts may list
  // entries of their own.
  std::set<std::string> listed_paths;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 20 && line.substr(20).starts_with(t_.path(""))) {
      listed_paths.insert(line.substr(20));
    }
  }

  // Nothing lost: every file is either where it was or in the Trash, with an
  // entry that says where it was.
  std::map<std::string, std::string> trashed;  // original path to entry name
  for (const auto& e : fs::directory_iterator(trash_ + "/files")) {
    const std::string name = e.path().filename();
    const std::string original = info_path_line(read_file(trash_ + "/info/" + name + ".trashinfo"));
    EXPECT_FALSE(original.empty()) << name;
    EXPECT_TRUE(trashed.emplace(original, name).second) << original << " twice";
  }
  std::set<std::string> trashed_paths;
  for (const auto& [original, name] : trashed) trashed_paths.insert(original);
  EXPECT_EQ(listed_paths, trashed_paths);
  for (int i = 0; i <= kFiles; ++i) {
    const std::string expected = i == kFiles ? "last" : "f" + std::to_string(i);
    if (fs::exists(file(i))) {
      EXPECT_EQ(read_file(file(i)), expected);
      EXPECT_FALSE(trashed.contains(file(i))) << file(i);
    } else {
      ASSERT_TRUE(trashed.contains(file(i))) << file(i) << " is lost";
      EXPECT_EQ(read_file(trash_ + "/files/" + trashed.at(file(i))), expected);
    }
  }
}

}  // namespace
}  // namespace tessarine::engine
