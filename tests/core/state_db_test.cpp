#include "tessarine/state_db.h"

#include <gtest/gtest.h>

#include "support/env_guard.h"
#include "support/file_text.h"
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tessarine/data_dir.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;

using testing::EnvGuard;

// A second, plain connection to the same file, to look at what StateDb wrote
// and to plant values it never writes itself.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    }
    sqlite3_free(error);
  }

  // Every row of a query, its columns as text joined with "|" ("NULL" for NULL).
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (c > 0) row += '|';
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row += text != nullptr ? std::string(text, sqlite3_column_bytes(stmt, c)) : "NULL";
      }
      out.push_back(row);
    }
    sqlite3_finalize(stmt);
    return out;
  }

  std::vector<std::string> tables() {
    return rows(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name");
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Each test gets a home folder of its own, with XDG_DATA_HOME unset, so the
// database lands in <home>/.local/share/tessarine/cache.db.
class StateDbTest : public ::testing::Test {
 protected:
  StateDbTest() {
    std::string pattern = (fs::temp_directory_path() / "tessarine-state-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
    home_ = root_ / "home";
    fs::create_directory(home_);
    home_guard_.set(home_.string());
  }
  ~StateDbTest() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path folder() const { return home_ / ".local/share/tessarine"; }
  fs::path file() const { return folder() / "cache.db"; }

  fs::path root_;
  fs::path home_;
  EnvGuard home_guard_{"HOME", std::nullopt};
  EnvGuard xdg_guard_{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(StateDbTest, FirstRunCreatesTheFileAndEachOpenerAddsItsTablesToTheOthers) {
  ASSERT_FALSE(fs::exists(home_ / ".local"));
  {
    auto db = open_state_db();
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(RawDb(file()).tables(), (std::vector<std::string>{"cache", "learned_zones"}));
    ASSERT_TRUE(db->remember_zone("/zone", 1, 10));
    ASSERT_TRUE(db->bump_junk_tick(10));
  }
  {
    auto journal = open_deletion_journal();
    ASSERT_TRUE(journal) << journal.error().message;
    ASSERT_TRUE(journal->journal_deletion("/gone", 5, "mcp", 11));
  }
  EXPECT_EQ(RawDb(file()).tables(),
            (std::vector<std::string>{"cache", "deletions", "learned_zones"}));
  {
    auto db = open_state_db();
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_EQ(db->learned_zones(), std::vector<std::string>{"/zone"});
    EXPECT_EQ(db->junk_tick(), 1);
    ASSERT_TRUE(db->ensure_junk_dirs_table());
    ASSERT_TRUE(db->ensure_junk_dirs_table());  // every junk run issues it again
  }
  EXPECT_EQ(RawDb(file()).tables(),
            (std::vector<std::string>{"cache", "deletions", "junk_dirs", "learned_zones"}));
  auto journal = open_deletion_journal();
  ASSERT_TRUE(journal) << journal.error().message;
  EXPECT_EQ(journal->freed_total(), 5);
}

TEST_F(StateDbTest, JunkTickCountsRunsAndReadsNonNumbersAsZero) {
  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  EXPECT_EQ(db->junk_tick(), 0);  // no row yet

  ASSERT_TRUE(db->bump_junk_tick(100));
  EXPECT_EQ(db->junk_tick(), 1);
  ASSERT_TRUE(db->bump_junk_tick(200));
  EXPECT_EQ(db->junk_tick(), 2);
  RawDb raw(file());
  // Stored as decimal text, stamped with the latest run.
  EXPECT_EQ(raw.rows("SELECT json, typeof(json), ts FROM cache"),
            std::vector<std::string>{"2|text|200"});

  struct Case {
    const char* stored;
    std::int64_t read;
    const char* after_bump;
  } cases[] = {
      {"many", 0, "1"}, {"", 0, "1"}, {"41", 41, "42"}, {"7 runs", 7, "8"}, {"-3", -3, "-2"},
  };
  for (const Case& c : cases) {
    raw.exec(std::string("UPDATE cache SET json = '") + c.stored + "' WHERE key = 'junk_tick'");
    EXPECT_EQ(db->junk_tick(), c.read) << c.stored;
    ASSERT_TRUE(db->bump_junk_tick(300));
    EXPECT_EQ(raw.rows("SELECT json FROM cache WHERE key = 'junk_tick'"),
              std::vector<std::string>{c.after_bump})
        << c.stored;
  }
}

TEST_F(StateDbTest, JunkDirsAreKeptPerRule) {
  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  // Until the junk inventory creates its table, reads find nothing and
  // writes fail without harm.
  EXPECT_TRUE(db->junk_dirs("node_modules").empty());
  EXPECT_FALSE(db->put_junk_dir("node_modules", "/a/node_modules", 1));

  ASSERT_TRUE(db->ensure_junk_dirs_table());
  ASSERT_TRUE(db->put_junk_dir("node_modules", "/a/node_modules", 1));
  ASSERT_TRUE(db->put_junk_dir("node_modules", "/b/node_modules", 1));
  ASSERT_TRUE(db->put_junk_dir("node_modules", "/a/node_modules", 2));  // replaces, no duplicate
  ASSERT_TRUE(db->put_junk_dir("venv", "/a/.venv", 1));
  EXPECT_EQ(sorted(db->junk_dirs("node_modules")),
            (std::vector<std::string>{"/a/node_modules", "/b/node_modules"}));
  EXPECT_EQ(RawDb(file()).rows("SELECT ts FROM junk_dirs WHERE path = '/a/node_modules'"),
            std::vector<std::string>{"2"});

  ASSERT_TRUE(db->clear_junk_dirs("node_modules"));
  EXPECT_TRUE(db->junk_dirs("node_modules").empty());
  EXPECT_EQ(db->junk_dirs("venv"), std::vector<std::string>{"/a/.venv"});
}

// The remembered folders of a rule are rewritten whole. Written row by row,
// a run killed halfway (or one overlapping another) left part of the list,
// and the inventory then counted part of the folders until its next search.
TEST_F(StateDbTest, AJunkDirsRewriteIsSeenWholeOrNotAtAll) {
  constexpr int kRows = 1500;
  std::vector<std::string> old_list, new_list;
  for (int i = 0; i < kRows; ++i) {
    old_list.push_back("/old/" + std::to_string(i) + "/node_modules");
    new_list.push_back("/new/" + std::to_string(i) + "/node_modules");
  }
  {
    auto db = open_state_db();
    ASSERT_TRUE(db) << db.error().message;
    ASSERT_TRUE(db->ensure_junk_dirs_table());
    ASSERT_TRUE(db->replace_junk_dirs("node_modules", old_list, 1));
  }

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto db = open_state_db();
    if (db) (void)db->replace_junk_dirs("node_modules", new_list, 2);
    ::_exit(0);
  }
  // Watch from another connection and kill the writer the moment anything
  // changes: with a partial rewrite that is halfway through it.
  sqlite3* watcher = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &watcher, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(watcher, 5000);
  const auto seen = [watcher] {
    sqlite3_stmt* stmt = nullptr;
    std::string counts = "?";
    if (sqlite3_prepare_v2(watcher,
                           "SELECT count(*), total(path LIKE '/new/%') FROM junk_dirs "
                           "WHERE rule = 'node_modules'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      counts = std::to_string(sqlite3_column_int(stmt, 0)) + "/" +
               std::to_string(sqlite3_column_int(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return counts;
  };
  const std::string before = std::to_string(kRows) + "/0";
  int status = 0;
  bool reaped = false;
  for (int i = 0; i < 10000; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) {
      reaped = true;
      break;
    }
    const std::string now = seen();
    if (now != before) {
      ::kill(child, SIGKILL);
      EXPECT_EQ(now, std::to_string(kRows) + "/" + std::to_string(kRows)) << "a reader saw a part";
      break;
    }
    ::usleep(200);
  }
  // Once reaped, the child's pid may already be another process's.
  if (!reaped) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  sqlite3_close(watcher);

  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  const auto kept = sorted(db->junk_dirs("node_modules"));
  EXPECT_TRUE(kept == sorted(old_list) || kept == sorted(new_list)) << kept.size() << " rows";
}

TEST_F(StateDbTest, LearnedZonesCountHitsAndCanBeForgotten) {
  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  EXPECT_TRUE(db->learned_zones().empty());
  ASSERT_TRUE(db->remember_zone("/big", 2'000'000'000, 10));
  ASSERT_TRUE(db->remember_zone("/big", 5'000'000'000, 20));  // beyond 32 bits
  ASSERT_TRUE(db->remember_zone("/other", 1'073'741'824, 30));
  EXPECT_EQ(RawDb(file()).rows("SELECT path, bytes, ts, hits FROM learned_zones ORDER BY path"),
            (std::vector<std::string>{"/big|5000000000|20|2", "/other|1073741824|30|1"}));

  ASSERT_TRUE(db->forget_zone("/big"));
  ASSERT_TRUE(db->forget_zone("/never-there"));
  EXPECT_EQ(db->learned_zones(), std::vector<std::string>{"/other"});
}

TEST_F(StateDbTest, PathBytesRoundTripUnchanged) {
  // Latin-1, bytes that never occur in UTF-8, a quote and URI-special
  // characters, and real UTF-8 for contrast.
  const std::vector<std::string> paths = {"/home/u/caf\xE9", "/home/u/\xFF\xFE/x",
                                          "/home/u/it's ?#%20 here", "/home/u/\xE5\x9C\x96"};
  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  ASSERT_TRUE(db->ensure_junk_dirs_table());
  for (const std::string& path : paths) {
    ASSERT_TRUE(db->put_junk_dir("rule\xFF", path, 1));
    ASSERT_TRUE(db->remember_zone(path, 1, 1));
  }
  EXPECT_EQ(sorted(db->junk_dirs("rule\xFF")), sorted(paths));
  EXPECT_EQ(sorted(db->learned_zones()), sorted(paths));
  ASSERT_TRUE(db->forget_zone(paths[1]));
  EXPECT_EQ(db->learned_zones().size(), paths.size() - 1);
}

TEST_F(StateDbTest, FreedTotalSumsTheJournal) {
  auto journal = open_deletion_journal();
  ASSERT_TRUE(journal) << journal.error().message;
  EXPECT_EQ(journal->freed_total(), 0);
  ASSERT_TRUE(journal->journal_deletion("/a", 100, "mcp", 1));
  ASSERT_TRUE(journal->journal_deletion("rel/b", 5'000'000'000, std::nullopt, 2));
  ASSERT_TRUE(journal->journal_deletion("/a", 0, "engine", 3));  // same path again: a new row
  EXPECT_EQ(journal->freed_total(), 5'000'000'100);
  EXPECT_EQ(RawDb(file()).rows("SELECT id, path, bytes, rule, method, ts FROM deletions"),
            (std::vector<std::string>{"1|/a|100|mcp|trash|1", "2|rel/b|5000000000|NULL|trash|2",
                                      "3|/a|0|engine|trash|3"}));
}

TEST_F(StateDbTest, ReadsFailToTheirDefaultsWithoutTheirTables) {
  {
    auto db = open_state_db();  // a fresh file: no `deletions` table
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_EQ(db->freed_total(), 0);
    EXPECT_FALSE(db->journal_deletion("/a", 1, "mcp", 1));
  }

  xdg_guard_.set((root_ / "journal-only").string());
  auto journal = open_deletion_journal();  // a fresh file: `deletions` only
  ASSERT_TRUE(journal) << journal.error().message;
  EXPECT_TRUE(journal->learned_zones().empty());
  EXPECT_EQ(journal->junk_tick(), 0);
  auto failed = journal->bump_junk_tick(1);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("no such table"), std::string::npos)
      << failed.error().message;
}

TEST_F(StateDbTest, AMovedFromConnectionFailsQuietly) {
  auto first = open_state_db();
  ASSERT_TRUE(first) << first.error().message;
  StateDb moved = std::move(*first);
  EXPECT_FALSE(first->bump_junk_tick(1));  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(first->junk_tick(), 0);
  EXPECT_TRUE(first->learned_zones().empty());
  ASSERT_TRUE(moved.bump_junk_tick(1));

  auto second = open_state_db();
  ASSERT_TRUE(second) << second.error().message;
  moved = std::move(*second);  // closes the connection it held
  EXPECT_EQ(moved.junk_tick(), 1);
}

TEST_F(StateDbTest, OpeningFailsWithOneLineWhenTheFolderOrFileIsUnusable) {
  struct Case {
    const char* name;
    void (*arrange)(const fs::path& home, const fs::path& folder);
    std::string expected;  // empty: any one-line message
  } cases[] = {
      {"a regular file where the data folder goes",
       [](const fs::path&, const fs::path& folder) {
         fs::create_directories(folder.parent_path());
         std::ofstream(folder) << "not a folder";
       },
       ""},
      {"a regular file as one of its parents",
       [](const fs::path& home, const fs::path&) { std::ofstream(home / ".local") << "x"; }, ""},
      {"a folder named cache.db",
       [](const fs::path&, const fs::path& folder) { fs::create_directories(folder / "cache.db"); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(home_ / ".local", ignored);
    c.arrange(home_, folder());
    for (auto opener : {&open_state_db, &open_deletion_journal}) {
      auto db = opener();
      ASSERT_FALSE(db);
      const std::string& message = db.error().message;
      EXPECT_FALSE(message.empty());
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      if (!c.expected.empty()) {
        EXPECT_EQ(message, c.expected);
      }
    }
  }
}

// A cache.db that is no database (garbage, or cut short) failed every open
// for good, and with it the journal. It is moved aside, never deleted, and a
// new file takes its place, once.
TEST_F(StateDbTest, ADamagedFileIsMovedAsideOnceAndANewOneMade) {
  fs::create_directories(folder());
  {
    auto db = open_deletion_journal();
    ASSERT_TRUE(db) << db.error().message;
    // Several pages, so that half the file is a database cut short.
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(db->journal_deletion("/p/" + std::to_string(i) + std::string(200, 'x'), i, "t", 1));
    }
  }
  const std::string healthy = testing::read_file(file());
  struct Case {
    const char* name;
    std::string bytes;
    const char* aside;
  } cases[] = {
      {"garbage", std::string(4096, '\x5A'), "cache.db.damaged"},
      {"cut short", healthy.substr(0, healthy.size() / 2), "cache.db.damaged.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::write_file(file(), c.bytes);
    for (auto opener : {&open_deletion_journal, &open_state_db}) {
      auto db = opener();
      ASSERT_TRUE(db) << db.error().message;
    }
    EXPECT_EQ(testing::read_file(folder() / c.aside), c.bytes);
    auto db = open_deletion_journal();
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_TRUE(db->journal_deletion("/after", 7, "t", 2));
    EXPECT_EQ(db->freed_total(), 7);
  }
  // Only the two damaged files were set aside: the new ones stayed in place.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder())) names.push_back(e.path().filename());
  EXPECT_EQ(sorted(names),
            (std::vector<std::string>{"cache.db", "cache.db.damaged", "cache.db.damaged.2"}));
}

TEST_F(StateDbTest, OpeningWithoutAnAbsoluteHomeFailsWithNoDataDir) {
  // A relative HOME would tie the folder to the working directory.
  home_guard_.set("relative-home");
  auto db = open_state_db();
  ASSERT_FALSE(db);
  EXPECT_EQ(db.error().message, "no data dir");
  EXPECT_FALSE(fs::exists("relative-home"));
}

TEST_F(StateDbTest, DataFolderFollowsAbsoluteXdgDataHomeOnly) {
  const std::string relative = "tessarine-relative-xdg-" + std::to_string(::getpid());
  xdg_guard_.set(relative);
  {
    auto db = open_state_db();
    ASSERT_TRUE(db) << db.error().message;
  }
  EXPECT_TRUE(fs::is_regular_file(file()));
  EXPECT_FALSE(fs::exists(relative));

  // Names that would mean something in a URI, one that begins like one, and a
  // byte that is not UTF-8: the file lands exactly there all the same.
  for (const std::string name : {"data ?mode=ro#x%41", "file:data?mode=memory", "d\xFF"}) {
    const fs::path xdg = root_ / name;
    xdg_guard_.set(xdg.string());
    auto db = open_state_db();
    ASSERT_TRUE(db) << name << ": " << db.error().message;
    ASSERT_TRUE(db->remember_zone("/z", 1, 1));
    EXPECT_TRUE(fs::is_regular_file(xdg / "tessarine/cache.db")) << name;
    EXPECT_EQ(RawDb(xdg / "tessarine/cache.db").rows("SELECT path FROM learned_zones"),
              std::vector<std::string>{"/z"})
        << name;
  }
}

TEST(StateDbLocation, DataDirFromHomeAndXdgDataHome) {
  using Env = std::optional<std::string>;
  struct Case {
    Env home;
    Env xdg_data_home;
    std::optional<std::string> expected;
  } cases[] = {
      {"/h", std::nullopt, "/h/.local/share/tessarine"},
      {"/h/", std::nullopt, "/h/.local/share/tessarine"},
      {"/", std::nullopt, "/.local/share/tessarine"},
      {"/h", "/x/data", "/x/data/tessarine"},
      {"/h", "/x/data//", "/x/data/tessarine"},
      {"/h", "/", "/tessarine"},
      {"/h", "x/data", "/h/.local/share/tessarine"},  // relative: ignored
      {"/h", "", "/h/.local/share/tessarine"},
      {"relative", std::nullopt, std::nullopt},
      {"relative", "/x", "/x/tessarine"},
  };
  for (const Case& c : cases) {
    EnvGuard home("HOME", c.home);
    EnvGuard xdg("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(data_dir(), c.expected)
        << ::testing::PrintToString(c.home) << " / " << ::testing::PrintToString(c.xdg_data_home);
  }
}

// Several processes writing at once, as the MCP server and the engine may:
// SQLite's locks with the busy timeout must serialise them without losing a
// write or failing one. Every write is a commit with its syncs, so the count
// is kept to what a loaded machine still finishes well inside each
// statement's 5 s wait.
TEST_F(StateDbTest, ConcurrentProcessesLoseNoWrites) {
  constexpr int kProcesses = 8;
  constexpr int kWrites = 100;
  {
    auto db = open_state_db();  // create the file first; closed again before forking
    ASSERT_TRUE(db) << db.error().message;
  }

  // The children wait on this pipe so that they all start writing together.
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      (void)::read(gate[0], &byte, 1);
      int failures = 0;
      {
        auto db = open_state_db();
        if (!db) {
          std::fprintf(stderr, "child %d: open: %s\n", p, db.error().message.c_str());
          ::_exit(2);
        }
        for (int i = 0; i < kWrites; ++i) {
          const std::string path = "/zone/" + std::to_string(p) + "/" + std::to_string(i);
          for (auto result : {db->remember_zone(path, i, i), db->bump_junk_tick(i)}) {
            if (!result) {
              std::fprintf(stderr, "child %d: %s\n", p, result.error().message.c_str());
              ++failures;
            }
          }
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // opens the gate

  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  auto db = open_state_db();
  ASSERT_TRUE(db) << db.error().message;
  EXPECT_EQ(db->learned_zones().size(), std::size_t{kProcesses * kWrites});
  EXPECT_EQ(db->junk_tick(), kProcesses * kWrites);
}

}  // namespace
}  // namespace tessarine
