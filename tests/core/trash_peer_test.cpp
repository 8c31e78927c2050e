// trash-cli, a tool that knows nothing of us, must list and restore what
// cleanup trashes: proof that our entries follow the freedesktop.org Trash
// layout. Peers mangle names that are not UTF-8 on restore, so these use
// UTF-8 names only.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/file_text.h"
#include "support/mount_namespace.h"
#include "support/temp_tree.h"
#include "tessarine/clean_paths.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// The full path of `program` on PATH, or none.
std::optional<std::string> find_program(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

using testing::EnvGuard;
using testing::read_file;
using testing::write_file;

// Some bytes of every value, so a restore that altered the content shows.
std::string all_bytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "報告\n";
}

// Trashes `file` with clean_paths, sees trash-list name its original path,
// restores it with trash-restore (answering its prompt with entry 0) and
// checks it is back as it was. `env` makes the peers see the same trash.
void round_trip(const std::string& file, const std::vector<std::string>& env) {
  const std::string content = all_bytes();
  write_file(file, content);
  const DeleteResult r = clean_paths({file}, "peer-test", Lang::en);
  ASSERT_EQ(r.outcomes.size(), 1u);
  ASSERT_TRUE(r.outcomes[0].ok) << r.outcomes[0].error.value_or("");
  ASSERT_FALSE(fs::exists(file));

  const auto listed = testing::run_child({*find_program("trash-list")}, "", {.env = env});
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_NE(listed.out.find(" " + file + "\n"), std::string::npos) << listed.out << listed.err;

  const std::string folder = fs::path(file).parent_path();
  const auto restored =
      testing::run_child({*find_program("trash-restore"), folder}, "0\n", {.env = env});
  EXPECT_EQ(restored.exit_status, 0) << restored.out << restored.err;
  ASSERT_TRUE(fs::exists(file)) << restored.out << restored.err;
  EXPECT_EQ(read_file(file), content);
}

bool have_peers() {
  return find_program("trash-list") && find_program("trash-restore");
}
constexpr const char* kNoPeers =
    "trash-list or trash-restore not on PATH (scripts/deps.sh installs trash-cli)";

TEST(TrashPeer, TrashCliListsAndRestoresFromTheHomeTrash) {
  if (!have_peers()) GTEST_SKIP() << kNoPeers;
  TempTree tree;
  const std::string home = tree.path("home");
  fs::create_directories(home);
  EnvGuard home_env("HOME", home);
  EnvGuard data_env("XDG_DATA_HOME", home + "/.local/share");
  round_trip(tree.path("docs/報告 2024.txt"),
             {"HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share"});
  EXPECT_TRUE(fs::is_empty(home + "/.local/share/Trash/info"));
}

// The top-directory trash of a tmpfs mounted in a mount namespace of a
// child's own; the child is this binary again, running the DISABLED_ test.
TEST(TrashPeer, TrashCliRestoresFromATopDirectoryTrash) {
  if (!have_peers()) GTEST_SKIP() << kNoPeers;
  const auto child = testing::run_test_on_private_tmpfs("TrashPeer.DISABLED_OnMount");
  if (child.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  EXPECT_EQ(child.exit_status, 0) << child.out << child.err;
  EXPECT_NE(child.out.find("restored from the mount's trash"), std::string::npos) << child.out;
}

TEST(TrashPeer, DISABLED_OnMount) {
  const std::string top = testing::private_tmpfs();
  ASSERT_FALSE(top.empty()) << "started on its own";
  // The test main's home is on another file system, so the item goes to
  // the tmpfs's own .Trash-UID, with a Path= relative to the mount.
  const std::string home = std::getenv("HOME");
  round_trip(top + "/資料/季報 Q3.txt", {"HOME=" + home});
  EXPECT_TRUE(fs::is_empty(top + "/.Trash-" + std::to_string(::geteuid()) + "/info"));
  std::printf("restored from the mount's trash\n");
}

}  // namespace
}  // namespace tessarine
