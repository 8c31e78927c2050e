// "clean" through the real engine: the confirmation and the record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/protected_places.h"
#include "support/temp_tree.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

using testing::TempTree;

// Each test gets a fresh tree holding home/junk/a.bin (5000 bytes) and home/junk/b.bin (7000
// bytes), and every engine run points HOME and XDG_DATA_HOME into that tree, so the Trash and the
// deletion journal are created inside it.
class CleanCommand : public ::testing::Test {
 protected:
  // Puts the engine binary in front of the arguments and sends `input` to the child's standard
  // input. The language is forced to English so that the text searches below match.
  testing::ChildResult engine(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), testing::engine_bin());
    testing::ChildOptions options;
    options.env = {"HOME=" + t_.path("home"), "XDG_DATA_HOME=" + t_.path("home/.local/share"),
                   "TESSARINE_LANG=en"};
    return testing::run_child(args, input, options);
  }

  // Uses access() with F_OK, which follows symlinks, so a dangling link counts as absent.
  bool exists(const std::string& relative) {
    return ::access(t_.path(relative).c_str(), F_OK) == 0;
  }

  void SetUp() override {
    t_.file("home/junk/a.bin", 5000);
    t_.file("home/junk/b.bin", 7000);
  }

  TempTree t_;
};

TEST_F(CleanCommand, AsksAndGoesOnOnlyOnYes) {
  // Only the exact lowercase "yes" followed by a newline confirms; "y", "YES", "no" and empty
  // input all cancel. The cases share one fixture and one file, and only the last case moves it,
  // so each earlier case still finds a.bin in place; moving the "yes" case up would leave the
  // later cases with nothing to ask about.
  struct Case {
    std::string answer;
    bool moves;
  } cases[] = {{"no\n", false}, {"", false}, {"y\n", false}, {"YES\n", false}, {"yes\n", true}};
  for (const Case& c : cases) {
    // The prompt must appear whatever the answer, because it is printed before the input is read.
    const auto r = engine({"clean", t_.path("home/junk/a.bin")}, c.answer);
    EXPECT_NE(r.out.find("These items will be moved to Trash"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Type yes to continue"), std::string::npos);
    EXPECT_EQ(exists("home/junk/a.bin"), !c.moves) << c.answer;
    if (c.moves) {
      EXPECT_EQ(r.exit_status, 0) << r.err;
      EXPECT_NE(r.out.find("Moved to Trash"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("deletion journal"), std::string::npos);
    } else {
      // Cancelling is a failure exit with the word on standard error, not standard output.
      EXPECT_NE(r.exit_status, 0);
      EXPECT_NE(r.err.find("Cancelled"), std::string::npos) << r.err;
    }
  }
}

// With --yes no input is read. A path that does not exist fails in its own outcome while the good
// path is still moved, and the command as a whole still exits 0.
TEST_F(CleanCommand, YesPrintsTheDeleteResult) {
  const auto r =
      engine({"--json", "clean", "--yes", t_.path("home/junk/b.bin"), t_.path("home/none")}, "");
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // ordered_json keeps the keys in printed order, so begin() is the first field the engine wrote.
  const auto result = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(result.begin().key(), "outcomes");
  ASSERT_EQ(result["outcomes"].size(), 2u);
  EXPECT_EQ(result["outcomes"][0]["ok"], true);
  EXPECT_EQ(result["outcomes"][1]["ok"], false);
  EXPECT_EQ(result["method"], "trash");
  EXPECT_FALSE(exists("home/junk/b.bin"));
  // The Trash under XDG_DATA_HOME starts empty, so the item keeps its own name in files/.
  EXPECT_TRUE(exists("home/.local/share/Trash/files/b.bin"));
}

// The data folder read-only or full: the move still happens, the record is
// printed, and one line on standard error says the journal missed it.
TEST_F(CleanCommand, AMoveTheJournalCouldNotRecordIsSaidInOneLine) {
  // Handed to `prepare` through a void pointer, since the child-side hook takes no typed argument.
  struct Plan {
    std::string data;  // the data folder, mounted over in the child
    bool full;         // a full tmpfs, else the folder bound read-only
  };
  // Any failed step returns false. An exit status of 77 is then read below as a mount that could
  // not be made.
  const auto prepare = [](void* p) -> bool {
    const auto* plan = static_cast<const Plan*>(p);
    // A private mount namespace keeps both mounts out of the test process and the host.
    if (!testing::enter_private_mount_namespace()) return false;
    const char* where = plan->data.c_str();
    if (plan->full) {
      // A 16 KiB tmpfs hides the existing journal. The filler then takes 4096-byte blocks until a
      // write returns 0 or -1, leaving no room for a new journal.
      if (::mount("tmpfs", where, "tmpfs", 0, "size=16k") != 0) return false;
      const int fd = ::open((plan->data + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
      const std::string block(4096, 'f');
      while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
      }
      return fd >= 0 && ::close(fd) == 0;
    }
    // A bind mount ignores MS_RDONLY on creation, so the folder is first bound onto itself and
    // then remounted read-only.
    return ::mount(where, where, nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, where, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  };
  // A journal that already holds a row, so the read-only case opens it and
  // fails on the write.
  ASSERT_EQ(engine({"clean", "--yes", t_.path("home/junk/a.bin")}, "").exit_status, 0);
  // run_prepared_child is given no environment list, so these variables are set in the test
  // process for the child to see.
  testing::EnvGuard home("HOME", t_.path("home"));
  testing::EnvGuard data("XDG_DATA_HOME", t_.path("home/.local/share"));
  testing::EnvGuard lang("TESSARINE_LANG", "en");
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "read-only");
    const std::string item = full ? "home/junk/c.bin" : "home/junk/b.bin";
    t_.file(item, 3000);
    // Only the tessarine folder under the data home is covered; Trash sits beside it and stays
    // writable, so the move itself still succeeds.
    Plan plan{t_.path("home/.local/share/tessarine"), full};
    const auto r = testing::run_prepared_child(
        {testing::engine_bin(), "--json", "clean", "--yes", t_.path(item)}, prepare, &plan);
    if (r.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["outcomes"][0]["ok"], true);
    EXPECT_FALSE(exists(item));
    // Exactly one newline on standard error means the warning is one line and nothing else was
    // printed.
    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.err.starts_with("Moved to the Trash, but not recorded in the deletion journal"))
        << r.err;
  }
}

// Places never cleaned, whoever asks: each is refused with its reason in the
// user's language, before anything is measured or moved, and the journal
// keeps every row.
TEST(CleanProtectedPlaces, AreRefusedOneByOneAndNothingMoves) {
  TempTree t;
  // An empty key marks a place that may be cleaned; otherwise the key names the refusal text, and
  // resolved is where the place really leads, if anywhere.
  const auto cases = testing::protected_places(t);
  const auto env = testing::protected_places_env(t, "en");
  // This first run leaves at least one journal row before any refusal is tried.
  const auto first = testing::run_child(
      {testing::engine_bin(), "clean", "--yes", t.path("home/keep.bin")}, "", {.env = env});
  ASSERT_EQ(first.exit_status, 0) << first.err;

  // All places go in one command line, and outcomes are compared by index, so the engine must
  // report them in argument order.
  std::vector<std::string> argv = {testing::engine_bin(), "--json", "clean", "--yes"};
  for (const auto& c : cases) argv.push_back(c.path);
  const auto r = testing::run_child(argv, "", {.env = env});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const auto outcomes = nlohmann::json::parse(r.out)["outcomes"];
  ASSERT_EQ(outcomes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    if (c.key.empty()) {
      EXPECT_EQ(outcomes[i]["ok"], true) << c.path << ": " << outcomes[i];
      continue;
    }
    EXPECT_EQ(outcomes[i]["ok"], false) << c.path;
    EXPECT_EQ(outcomes[i]["bytes"], 0) << c.path;
    // For a key whose English text is T and a place resolving to /x, the reason is `T: "/x"`;
    // without a resolved path it is T alone.
    const std::string reason =
        lookup_text(c.key, Lang::en) + (c.resolved.empty() ? "" : ": \"" + c.resolved + "\"");
    EXPECT_EQ(outcomes[i]["error"], "Error during a `trash` operation: " + reason) << c.path;
    EXPECT_TRUE(std::filesystem::exists(c.path)) << c.path;
  }
  // Only the link went, not the home it leads to.
  EXPECT_TRUE(std::filesystem::is_symlink(t.path("data/Trash/files/link-to-home")));
  EXPECT_TRUE(std::filesystem::exists(t.path("home/usb")));
  // The row count after both runs is checked, so the refusals must neither drop nor add rows.
  EXPECT_EQ(testing::journal_rows(t.path("data/tessarine/cache.db")), 3);
}

}  // namespace
}  // namespace tessarine::engine
