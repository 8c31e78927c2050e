// Cleanup end to end: real files moved into a real home trash (inside the
// test's own temporary home), a real SQLite journal, and the outcomes and
// failure texts a front end shows.
#include "tessarine/clean_paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/file_text.h"
#include "support/temp_tree.h"
#include "tessarine/clock.h"
#include "tessarine/state_db.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// Every failure text in these tests starts with this prefix, so each case below spells out only
// what follows it.
constexpr std::string_view kPrefix = "Error during a `trash` operation: ";

using testing::EnvGuard;
using testing::read_file;
using testing::write_file;

// Changes the working directory for one test and always changes it back.
class CwdGuard {
 public:
  // The current folder is opened before the change so the destructor can return by descriptor
  // rather than by path, which still works when a folder is removed meanwhile.
  explicit CwdGuard(const std::string& dir) : saved_(::open(".", O_RDONLY | O_DIRECTORY)) {
    // A failed chdir is recorded without throwing; the test goes on in the old folder and its own
    // expectations then show the damage.
    if (::chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
  }
  // Restoring in the destructor means an ASSERT that leaves the scope early still puts the process
  // back.
  ~CwdGuard() {
    if (::fchdir(saved_) != 0) std::abort();  // every later test would run elsewhere
    ::close(saved_);
  }
  // A copy would fchdir and close the same descriptor a second time.
  CwdGuard(const CwdGuard&) = delete;
  CwdGuard& operator=(const CwdGuard&) = delete;

 private:
  int saved_;
};

// One row of the deletions table, in the order journal_rows selects its columns.
struct JournalRow {
  std::string path;
  std::int64_t bytes = 0;
  std::string rule;
  std::string method;
  std::int64_t ts = 0;
};

// Every row of the journal in <home>/.local/share/tessarine/cache.db, read
// with a plain connection of our own.
std::vector<JournalRow> journal_rows(const std::string& home) {
  std::vector<JournalRow> rows;
  // The fixture unsets XDG_DATA_HOME, so this is where these tests expect clean_paths to keep its
  // journal.
  const std::string file = home + "/.local/share/tessarine/cache.db";
  // Opening read-only without SQLITE_OPEN_CREATE fails on a missing file; returning early lets
  // callers read "no database" as "no rows".
  if (!fs::exists(file)) return rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  // A read-only open cannot change what clean_paths wrote. If the open or the prepare fails, the
  // list stays empty and the callers' row counts catch it.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT path, bytes, rule, method, ts FROM deletions ORDER BY id", -1,
                         &stmt, nullptr) == SQLITE_OK) {
    // The text is copied with its byte length so raw bytes, such as a newline inside a path,
    // survive. A SQL NULL becomes "NULL", so the comparison fails visibly instead of crashing.
    const auto text = [&stmt](int column) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return p != nullptr ? std::string(p, sqlite3_column_bytes(stmt, column)) : "NULL";
    };
    // ORDER BY id gives insertion order, so rows[i] lines up with the i-th successful move.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      rows.push_back({text(0), sqlite3_column_int64(stmt, 1), text(2), text(3),
                      sqlite3_column_int64(stmt, 4)});
    }
  }
  // Both calls accept null, so they run whether or not the open and the prepare succeeded. A
  // failed open can still leave a handle that needs closing.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// The Path= of each .trashinfo in a trash, keyed by entry name.
std::map<std::string, std::string> trash_paths(const std::string& trash) {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  // The error_code overload turns a missing info folder into an empty map instead of an exception,
  // and the empty-trash checks rely on that.
  for (const auto& e : fs::directory_iterator(trash + "/info", ec)) {
    std::string name = e.path().filename();
    // Strips the 10-character suffix: "report.2.txt.trashinfo" becomes "report.2.txt", the
    // matching name under files/.
    name.resize(name.size() - std::string(".trashinfo").size());
    const std::string info = read_file(e.path());
    // Takes the text after "\nPath=" up to the next newline. The value is left percent-encoded,
    // which AwkwardNamesRoundTripThroughTheTrashInfo compares against.
    const std::size_t start = info.find("\nPath=") + 6;
    entries[name] = info.substr(start, info.find('\n', start) - start);
  }
  return entries;
}

// Each test has a home folder of its own inside its temporary tree.
class CleanPaths : public ::testing::Test {
 protected:
  // Members start in declaration order, so the tree exists before home_ and trash_ are built from
  // it. The guards then point HOME at that home and remove XDG_DATA_HOME, so the home trash lands
  // under home_.
  TempTree tree_;
  const std::string home_ = tree_.path("home");
  const std::string trash_ = home_ + "/.local/share/Trash";
  EnvGuard home_guard_{"HOME", home_};
  EnvGuard xdg_guard_{"XDG_DATA_HOME", std::nullopt};

  // Only the home folder is made; its trash and journal do not exist until a test or clean_paths
  // creates them.
  void SetUp() override { tree_.dir("home"); }
};

// There is one outcome per input, in input order, with the failure between the two successes. Only
// the moves add to freed_bytes (10 + 2000 = 2010) and to the journal. Each row's timestamp must
// fall between the clock readings taken around the call.
TEST_F(CleanPaths, TwoExistingPathsAndAMissingOne) {
  tree_.file("a.txt", 10);
  tree_.file("b.bin", 2000);
  const std::int64_t before = now_seconds();
  const DeleteResult r = clean_paths(
      {tree_.path("a.txt"), tree_.path("missing.txt"), tree_.path("b.bin")}, "tester", Lang::en);
  const std::int64_t after = now_seconds();

  ASSERT_EQ(r.outcomes.size(), 3u);
  EXPECT_EQ(r.outcomes[0].path, tree_.path("a.txt"));
  EXPECT_TRUE(r.outcomes[0].ok);
  EXPECT_EQ(r.outcomes[0].bytes, 10);
  EXPECT_FALSE(r.outcomes[0].error);
  // Its folder exists, so the system's own error says what is wrong.
  EXPECT_FALSE(r.outcomes[1].ok);
  EXPECT_EQ(r.outcomes[1].bytes, 0);
  ASSERT_TRUE(r.outcomes[1].error);
  EXPECT_EQ(*r.outcomes[1].error, std::string(kPrefix) + "\"While deleting '" +
                                      tree_.path("missing.txt") +
                                      "', cannot read its status: No such file or directory\"");
  EXPECT_TRUE(r.outcomes[2].ok);
  EXPECT_EQ(r.outcomes[2].bytes, 2000);
  EXPECT_EQ(r.freed_bytes, 2010);
  EXPECT_EQ(r.method, "trash");

  EXPECT_FALSE(fs::exists(tree_.path("a.txt")));
  EXPECT_EQ(fs::file_size(trash_ + "/files/a.txt"), 10u);
  EXPECT_EQ(fs::file_size(trash_ + "/files/b.bin"), 2000u);
  const auto rows = journal_rows(home_);
  ASSERT_EQ(rows.size(), 2u);
  const std::string paths[] = {tree_.path("a.txt"), tree_.path("b.bin")};
  const std::int64_t bytes[] = {10, 2000};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(rows[i].path, paths[i]);
    EXPECT_EQ(rows[i].bytes, bytes[i]);
    EXPECT_EQ(rows[i].rule, "tester");
    EXPECT_EQ(rows[i].method, "trash");
    EXPECT_GE(rows[i].ts, before);
    EXPECT_LE(rows[i].ts, after);
  }
  // A connection opened through the library must report the same total as the raw rows.
  auto journal = open_deletion_journal();
  ASSERT_TRUE(journal) << journal.error().message;
  EXPECT_EQ(journal->freed_total(), 2010);
}

// The second copy of the path fails because the first already moved the file, so it adds no bytes,
// no journal row and no trash entry.
TEST_F(CleanPaths, TheSamePathTwice) {
  tree_.file("once.txt", 7);
  const DeleteResult r =
      clean_paths({tree_.path("once.txt"), tree_.path("once.txt")}, "tester", Lang::en);
  ASSERT_EQ(r.outcomes.size(), 2u);
  EXPECT_TRUE(r.outcomes[0].ok);
  EXPECT_EQ(r.outcomes[0].bytes, 7);
  EXPECT_FALSE(r.outcomes[1].ok);
  EXPECT_EQ(r.outcomes[1].bytes, 0);  // measured after the first move
  EXPECT_EQ(r.freed_bytes, 7);
  EXPECT_EQ(journal_rows(home_).size(), 1u);
  EXPECT_EQ(trash_paths(trash_).size(), 1u);
}

// A folder is sized by the blocks its files take up, a plain file by its length. The ASSERT_NE
// stops the test where three 100-byte files would also count as 300, because the two rules could
// then not be told apart.
TEST_F(CleanPaths, FoldersCountTheirBlocksFilesTheirLength) {
  tree_.file("folder/one", 100);
  tree_.file("folder/two", 100);
  tree_.file("folder/deeper/three", 100);
  tree_.file("single.txt", 100);
  const std::uint64_t blocks = TempTree::allocated(tree_.path("folder/one")) +
                               TempTree::allocated(tree_.path("folder/two")) +
                               TempTree::allocated(tree_.path("folder/deeper/three"));
  ASSERT_NE(blocks, 300u) << "the file system gives no way to tell blocks from lengths";

  const DeleteResult r =
      clean_paths({tree_.path("folder"), tree_.path("single.txt")}, "tester", Lang::en);
  ASSERT_EQ(r.outcomes.size(), 2u);
  ASSERT_TRUE(r.outcomes[0].ok) << *r.outcomes[0].error;
  EXPECT_EQ(r.outcomes[0].bytes, static_cast<std::int64_t>(blocks));
  EXPECT_EQ(r.outcomes[1].bytes, 100);
  const auto rows = journal_rows(home_);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].bytes, static_cast<std::int64_t>(blocks));
  // The folder moves whole and keeps its nested layout under files/.
  EXPECT_EQ(fs::file_size(trash_ + "/files/folder/deeper/three"), 100u);
}

TEST_F(CleanPaths, SymbolicLinksMoveThemselvesNeverTheirTargets) {
  tree_.file("target.txt", 5000);
  tree_.file("target-dir/inside", 3000);
  const std::string target = tree_.path("target.txt");
  tree_.symlink(target, "link-to-file");
  tree_.symlink(tree_.path("target-dir"), "link-to-dir");
  tree_.dir("real");
  tree_.file("real/via-link.txt", 4);
  tree_.symlink(tree_.path("real"), "linked-folder");

  const DeleteResult r = clean_paths({tree_.path("link-to-file"), tree_.path("link-to-dir"),
                                      tree_.path("linked-folder/via-link.txt")},
                                     "tester", Lang::en);
  ASSERT_EQ(r.outcomes.size(), 3u);
  for (const auto& o : r.outcomes) EXPECT_TRUE(o.ok) << o.path << ": " << o.error.value_or("");
  // A link frees only itself: its own length, whether it leads to a file or
  // to a folder (whose contents stay where they are). The journal agrees.
  EXPECT_EQ(r.outcomes[0].bytes, static_cast<std::int64_t>(target.size()));
  // A symlink's length is the length of its target text, so the expected size is the target path's
  // string length.
  EXPECT_EQ(r.outcomes[1].bytes, static_cast<std::int64_t>(tree_.path("target-dir").size()));
  EXPECT_EQ(r.freed_bytes, r.outcomes[0].bytes + r.outcomes[1].bytes + r.outcomes[2].bytes);
  const auto rows = journal_rows(home_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].bytes, r.outcomes[1].bytes);

  EXPECT_TRUE(fs::is_symlink(trash_ + "/files/link-to-file"));
  EXPECT_TRUE(fs::is_symlink(trash_ + "/files/link-to-dir"));
  EXPECT_EQ(fs::file_size(target), 5000u);
  EXPECT_EQ(fs::file_size(tree_.path("target-dir/inside")), 3000u);
  // symlink_status is needed because exists() on a plain path follows links; here the link itself
  // must be gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree_.path("link-to-file"))));
  // A link in the folder part is resolved: the entry says where the file
  // really was, so a restore puts it back there.
  EXPECT_FALSE(fs::exists(tree_.path("real/via-link.txt")));
  // operator[] inserts an empty value for a missing entry, so a missing entry fails this
  // comparison instead of throwing.
  EXPECT_EQ(trash_paths(trash_)["via-link.txt"], tree_.path("real/via-link.txt"));
}

// Relative paths are resolved only to find the item. Outcomes and journal rows keep the caller's
// spelling, while trash entries record the absolute place.
TEST_F(CleanPaths, RelativePathsResolveAgainstTheWorkingDirectory) {
  tree_.file("work/sub/rel.txt", 3);
  tree_.file("work/dot.txt", 4);
  DeleteResult r;
  {
    CwdGuard cwd(tree_.path("work"));
    r = clean_paths({"sub/rel.txt", "./dot.txt", "sub/"}, "tester", Lang::en);
  }
  ASSERT_EQ(r.outcomes.size(), 3u);
  for (const auto& o : r.outcomes) EXPECT_TRUE(o.ok) << o.path << ": " << o.error.value_or("");
  EXPECT_EQ(r.outcomes[0].path, "sub/rel.txt");
  EXPECT_EQ(r.outcomes[1].path, "./dot.txt");
  const auto rows = journal_rows(home_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].path, "sub/rel.txt");
  EXPECT_EQ(rows[2].path, "sub/");
  const auto entries = trash_paths(trash_);
  EXPECT_EQ(entries.at("rel.txt"), tree_.path("work/sub/rel.txt"));
  EXPECT_EQ(entries.at("dot.txt"), tree_.path("work/dot.txt"));
  EXPECT_EQ(entries.at("sub"), tree_.path("work/sub"));  // "sub/" names the folder
}

// Once the working folder is deleted, a relative path has nothing to resolve against, and the
// outcome must say so instead of moving anything.
TEST_F(CleanPaths, ARelativePathWithoutAWorkingDirectory) {
  tree_.dir("doomed");
  DeleteResult r;
  {
    CwdGuard cwd(tree_.path("doomed"));
    // The process is now inside a folder that no longer exists; CwdGuard still returns by
    // descriptor.
    fs::remove(tree_.path("doomed"));
    r = clean_paths({"anything.txt"}, "tester", Lang::en);
  }
  ASSERT_EQ(r.outcomes.size(), 1u);
  ASSERT_FALSE(r.outcomes[0].ok);
  EXPECT_EQ(*r.outcomes[0].error, std::string(kPrefix) +
                                      "cannot access \"[Current working directory]\": No such "
                                      "file or directory");
}

// Every case is refused before measuring, moving or journalling: bytes stay 0, no row is written,
// and the existing trash item survives, even when it is reached through the dot-local link.
TEST_F(CleanPaths, RefusalsAndFailuresSayWhyInOneLine) {
  // An item already in the trash gives the trash-contents refusal something real to point at.
  tree_.file("home/.local/share/Trash/files/old.txt", 1);
  tree_.file("home/.local/share/Trash/info/old.txt.trashinfo", 1);
  tree_.symlink(home_ + "/.local", "dot-local");
  tree_.dir("folder");
  struct Case {
    std::string path;
    std::string error;  // after the prefix
  } cases[] = {
      {"/", "refusing to move the root folder to the Trash"},
      {"//", "refusing to move the root folder to the Trash"},
      {"", "refusing an empty path"},
      {tree_.path("no-such-folder/x.txt"), "cannot resolve the folder of \"" +
                                               tree_.path("no-such-folder/x.txt") +
                                               "\": No such file or directory"},
      {tree_.path("folder/.."),
       "refusing a path that ends in \"..\": \"" + tree_.path("folder/..") + "\""},
      {tree_.path("gone\nwith \"quotes\"\\"),
       "\"While deleting '" + tree_.path("gone\\nwith \\\"quotes\\\"\\\\") +
           "', cannot read its status: No such file or directory\""},
      {trash_ + "/files/old.txt",
       "refusing to move a trash folder or anything inside one: \"" + trash_ + "/files/old.txt\""},
      // Reached through a link, the home trash is still the home trash.
      {tree_.path("dot-local/share/Trash/files/old.txt"),
       "refusing to move a trash folder or anything inside one: \"" + trash_ + "/files/old.txt\""},
      {home_ + "/.local",
       "refusing to move a folder that holds Tessarine's data folder: \"" + home_ + "/.local\""},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(c.path);
  const DeleteResult r = clean_paths(paths, "tester", Lang::en);
  ASSERT_EQ(r.outcomes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const DeleteOutcome& o = r.outcomes[i];
    EXPECT_EQ(o.path, cases[i].path);
    EXPECT_FALSE(o.ok) << cases[i].path;
    ASSERT_TRUE(o.error) << cases[i].path;
    EXPECT_EQ(*o.error, std::string(kPrefix) + cases[i].error);
    EXPECT_EQ(o.bytes, 0) << "refused before measuring: " << cases[i].path;
    // A newline in a path would split the message; the "gone\nwith" case shows it escaped as
    // backslash-n, together with the quotes and backslashes.
    EXPECT_EQ(o.error->find('\n'), std::string::npos) << *o.error;
  }
  EXPECT_EQ(r.freed_bytes, 0);
  EXPECT_TRUE(journal_rows(home_).empty());
  EXPECT_TRUE(fs::exists(trash_ + "/files/old.txt"));
  EXPECT_TRUE(fs::exists(home_ + "/.local/share/Trash/info/old.txt.trashinfo"));
}

// These names all need care in a trash info: spaces, percent signs, newlines, bytes that are not
// UTF-8, and names close to the usual 255-byte limit for one file name.
TEST_F(CleanPaths, AwkwardNamesRoundTripThroughTheTrashInfo) {
  std::string cjk;
  std::string cjk_encoded;
  // Each "報" is three UTF-8 bytes, so 83 of them make 249 bytes, and ".txt" brings the name to
  // 253.
  for (int i = 0; i < 83; ++i) {
    cjk += "報";
    cjk_encoded += "%E5%A0%B1";
  }
  struct Case {
    std::string name;
    std::string encoded;
  } cases[] = {
      {"with space.txt", "with%20space.txt"},
      {"100%.txt", "100%25.txt"},
      {"new\nline.txt", "new%0Aline.txt"},
      {"\xff\xfe raw.bin", "%FF%FE%20raw.bin"},
      {std::string(250, 'n'), std::string(250, 'n')},
      {cjk + ".txt", cjk_encoded + ".txt"},  // 253 bytes
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    write_file(tree_.path(c.name), "content of " + c.name);
    paths.push_back(tree_.path(c.name));
  }
  const DeleteResult r = clean_paths(paths, "tester", Lang::en);
  ASSERT_EQ(r.outcomes.size(), std::size(cases));
  const auto entries = trash_paths(trash_);
  const auto rows = journal_rows(home_);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_TRUE(r.outcomes[i].ok) << c.name << ": " << r.outcomes[i].error.value_or("");
    EXPECT_EQ(rows[i].path, tree_.path(c.name)) << "the journal keeps the raw bytes";
    // The tree's own path is letters, digits and "-", which need no escape.
    const std::string expected = tree_.path("") + "/" + c.encoded;
    // Entries are matched by their Path= value because the names chosen under files/ are not
    // asserted here.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& e) { return e.second == expected; });
    ASSERT_NE(found, entries.end()) << "no entry with Path=" << expected;
    EXPECT_EQ(read_file(trash_ + "/files/" + found->first), "content of " + c.name);
  }
}

// Each of three separate calls trashes a file of the same name. The second and third get the
// numbered names report.2.txt and report.3.txt, and each Path= still names its own folder.
TEST_F(CleanPaths, SameNamesOneAfterAnotherAllKeepTheirOwnEntry) {
  for (const char* dir : {"a", "b", "c"}) write_file(tree_.path(dir) + "/report.txt", dir);
  for (const char* dir : {"a", "b", "c"}) {
    const DeleteResult r = clean_paths({tree_.path(dir) + "/report.txt"}, "tester", Lang::en);
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_TRUE(r.outcomes[0].ok) << r.outcomes[0].error.value_or("");
  }
  const std::map<std::string, std::string> expected = {
      {"report.txt", tree_.path("a/report.txt")},
      {"report.2.txt", tree_.path("b/report.txt")},
      {"report.3.txt", tree_.path("c/report.txt")},
  };
  EXPECT_EQ(trash_paths(trash_), expected);
  // Each file holds its folder's letter, so the content shows that a later move did not overwrite
  // a numbered entry.
  EXPECT_EQ(read_file(trash_ + "/files/report.2.txt"), "b");
}

// ---------------------------------------------------------------------------
// Cleanups in other processes: this test binary, executed again, runs the
// DISABLED_ test at the end with a home and a list of paths from the
// environment, and prints one line per outcome.

constexpr const char* kHomeVar = "TESSARINE_TEST_CLEAN_HOME";
// The child reads its home from kHomeVar and a newline-separated path list from this variable.
constexpr const char* kPathsVar = "TESSARINE_TEST_CLEAN_PATHS";

// Re-runs this same binary, found through /proc/self/exe, with only the child test selected; the
// disabled-tests flag is what lets that test run at all.
std::vector<std::string> child_command() {
  return {fs::read_symlink("/proc/self/exe"), "--gtest_also_run_disabled_tests",
          "--gtest_filter=CleanPathsChild.DISABLED_CleansPathsFromTheEnvironment"};
}

// Four processes each trash six files, all named same.txt, into one shared home trash at the same
// time. Every child must print six "ok" lines, and the trash and journal must end with 24 distinct
// entries and 24 rows.
TEST_F(CleanPaths, ConcurrentProcessesNeverShareAnEntry) {
  constexpr int kProcesses = 4;
  constexpr int kFilesEach = 6;
  std::vector<std::string> lists(kProcesses);
  for (int p = 0; p < kProcesses; ++p) {
    for (int f = 0; f < kFilesEach; ++f) {
      const std::string dir = tree_.path("p" + std::to_string(p) + "-" + std::to_string(f));
      write_file(dir + "/same.txt", dir);
      lists[p] += dir + "/same.txt\n";
    }
  }
  std::vector<testing::ChildResult> results(kProcesses);
  std::vector<std::thread> threads;
  for (int p = 0; p < kProcesses; ++p) {
    // Each thread writes only its own results slot, so the vector needs no lock; p is captured by
    // value because the loop goes on changing it.
    threads.emplace_back([&, p] {
      results[p] = testing::run_child(
          child_command(), "",
          {.env = {std::string(kHomeVar) + "=" + home_, std::string(kPathsVar) + "=" + lists[p]}});
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& child : results) {
    EXPECT_EQ(child.exit_status, 0) << child.out << child.err;
    std::size_t oks = 0;
    std::istringstream lines(child.out);
    // Counts lines that are exactly "ok"; error lines begin with "error: " and are not counted.
    for (std::string line; std::getline(lines, line);) oks += line == "ok";
    EXPECT_EQ(oks, static_cast<std::size_t>(kFilesEach)) << child.out;
  }

  const auto entries = trash_paths(trash_);
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(kProcesses * kFilesEach));
  for (const auto& [name, original] : entries) {
    // Each file holds the folder it came from: nothing was overwritten, and
    // every entry tells where its own file was.
    EXPECT_EQ(read_file(trash_ + "/files/" + name), original.substr(0, original.rfind('/')));
  }
  EXPECT_EQ(journal_rows(home_).size(), static_cast<std::size_t>(kProcesses * kFilesEach));
}

TEST_F(CleanPaths, AFolderWeMayNotWriteKeepsItsItem) {
  // The kernel refuses the rename. Root may write anywhere, so as root the
  // child gives up root first, with a home of its own it can write.
  tree_.file("locked/kept.txt", 6);
  tree_.dir("other-home");
  const bool as_root = ::geteuid() == 0;
  const std::string child_home = as_root ? tree_.path("other-home") : home_;
  if (as_root) {
    // As root, the spare home is handed to uid and gid 65534 so the child can still write its
    // trash after giving up root. A run without root makes locked/ read-only instead.
    ASSERT_EQ(::chown(child_home.c_str(), 65534, 65534), 0);
  } else {
    ::chmod(tree_.path("locked").c_str(), 0555);
  }
  EnvGuard pass_home(kHomeVar, child_home);
  EnvGuard pass_paths(kPathsVar, tree_.path("locked/kept.txt"));
  bool drop = as_root;
  // drop is passed by address, and the callback gives up root only when it is true; a false return
  // means the child could not do so.
  const auto child = testing::run_prepared_child(
      child_command(),
      [](void* drop_root) {
        if (!*static_cast<bool*>(drop_root)) return true;
        return ::setgid(65534) == 0 && ::setuid(65534) == 0;
      },
      &drop);
  ::chmod(tree_.path("locked").c_str(), 0755);
  // The test is skipped rather than failed when the child reports, with status 77, that it could
  // not give up root.
  if (child.exit_status == 77) GTEST_SKIP() << "cannot give up root: " << child.err;
  ASSERT_EQ(child.exit_status, 0) << child.out << child.err;

  const std::string expected = "error: " + std::string(kPrefix) + "\"While deleting '" +
                               tree_.path("locked/kept.txt") +
                               "', moving it into the Trash failed: Permission denied\"";
  EXPECT_NE(child.out.find(expected), std::string::npos) << child.out;
  EXPECT_EQ(fs::file_size(tree_.path("locked/kept.txt")), 6u);
  // The name it had reserved is given back.
  EXPECT_TRUE(trash_paths(child_home + "/.local/share/Trash").empty());
  // files/ must be empty, so nothing was left behind by the failed rename.
  EXPECT_TRUE(fs::is_empty(child_home + "/.local/share/Trash/files"));
  EXPECT_TRUE(journal_rows(child_home).empty());
}

// Stays disabled in normal runs and runs only when child_command selects it. Its stdout, one line
// per outcome, is what the parent tests parse.
TEST(CleanPathsChild, DISABLED_CleansPathsFromTheEnvironment) {
  const char* home = std::getenv(kHomeVar);
  const char* list = std::getenv(kPathsVar);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(list, nullptr);
  // HOME comes from the parent's variable, so the child's trash and journal land in the home the
  // parent chose.
  EnvGuard home_guard("HOME", home);
  std::vector<std::string> paths;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) paths.push_back(line);
  for (const DeleteOutcome& o : clean_paths(paths, "child", Lang::en).outcomes) {
    std::printf("%s\n", o.ok ? "ok" : ("error: " + *o.error).c_str());
  }
}

// Three thousand 0x01 bytes are not a SQLite database. The checks expect that file renamed to
// cache.db.damaged with its bytes intact, a fresh journal holding the move, and no gap counted.
TEST_F(CleanPaths, AGarbageDatabaseIsSetAsideAndTheNextMoveJournalled) {
  const std::string db = home_ + "/.local/share/tessarine/cache.db";
  write_file(db, std::string(3000, '\x01'));
  tree_.file("loose.txt", 11);

  // JournalGap counts moves that could not be journalled and keeps a reason; here it must stay at
  // zero.
  JournalGap gap;
  const DeleteResult r = clean_paths({tree_.path("loose.txt")}, "tester", Lang::en, &gap);
  ASSERT_TRUE(r.outcomes.at(0).ok) << r.outcomes[0].error.value_or("");
  EXPECT_EQ(gap.moves, 0u) << gap.reason;
  ASSERT_EQ(journal_rows(home_).size(), 1u);
  EXPECT_EQ(journal_rows(home_)[0].bytes, 11);
  EXPECT_EQ(read_file(db + ".damaged"), std::string(3000, '\x01'));
}

TEST_F(CleanPaths, WithoutItsDataFolderTheMovesStillHappen) {
  // The data folder's place is taken by a file, so the journal cannot open;
  // the home trash beside it is fine.
  EnvGuard xdg("XDG_DATA_HOME", tree_.path("data"));
  write_file(tree_.path("data/tessarine"), "not a folder");
  // Confirms the setup really blocks the journal before the cleanup is tried.
  ASSERT_FALSE(open_deletion_journal());
  tree_.file("loose.txt", 11);

  JournalGap gap;
  const DeleteResult r = clean_paths({tree_.path("loose.txt")}, "tester", Lang::en, &gap);
  // The one move that went unjournalled is counted, and a reason is given.
  EXPECT_EQ(gap.moves, 1u);
  EXPECT_FALSE(gap.reason.empty());
  ASSERT_EQ(r.outcomes.size(), 1u);
  ASSERT_TRUE(r.outcomes[0].ok) << r.outcomes[0].error.value_or("");
  EXPECT_EQ(r.freed_bytes, 11);
  // The trash follows XDG_DATA_HOME too, so it ends up in data/Trash beside the blocked data
  // folder.
  EXPECT_EQ(fs::file_size(tree_.path("data/Trash/files/loose.txt")), 11u);
  // The blocking file is left as it was and is not replaced by a folder.
  EXPECT_EQ(read_file(tree_.path("data/tessarine")), "not a folder");
}

}  // namespace
}  // namespace tessarine
