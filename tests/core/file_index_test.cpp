// The file index over small home folders: what a build takes in and leaves
// out, how queries select and order what it took, how a damaged or missing
// index heals, when it counts as stale, and how builders and readers wait
// for each other.

#include "tessarine/file_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/index_meta.h"
#include "support/mount_namespace.h"
#include "support/same_digest.h"
#include "support/temp_tree.h"
#include "tessarine/classify_type.h"
#include "tessarine/clean_paths.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

constexpr std::int64_t kMiB = 1048576;

using ScopedEnv = testing::EnvGuard;

// A file of `size` bytes (st_size) that starts with `head`; the rest is a
// hole, so a large file costs no disk.
void make_file(const std::string& path, std::int64_t size, std::string_view head = {}) {
  fs::create_directories(fs::path(path).parent_path());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  if (!head.empty()) {
    ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), ssize_t(head.size()));
  }
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// A home folder and a data folder of their own in a temporary tree.
class FileIndexTest : public ::testing::Test {
 protected:
  FileIndexTest()
      : home_env_("HOME", tree_.path("home")),
        data_env_("XDG_DATA_HOME", tree_.path("data")),
        age_env_("TESSARINE_INDEX_MAX_AGE", std::nullopt) {
    tree_.dir("home");
  }

  std::string home(std::string_view relative = "") const {
    return relative.empty() ? tree_.path("home") : tree_.path("home/" + std::string(relative));
  }
  void file(std::string_view relative, std::int64_t size, std::string_view head = {}) const {
    make_file(home(relative), size, head);
  }
  std::string data(std::string_view name) const {
    return tree_.path("data/tessarine/" + std::string(name));
  }

  // The hits' paths relative to the home folder, in order.
  std::vector<std::string> found(const IndexQuery& query) const {
    const auto hits = collect_hits(file_index_query, query);
    EXPECT_TRUE(hits) << hits.error().message;
    std::vector<std::string> paths;
    if (!hits) return paths;
    const std::string prefix = home() + "/";
    for (const IndexHit& hit : *hits) {
      paths.push_back(hit.path.starts_with(prefix) ? hit.path.substr(prefix.size()) : hit.path);
    }
    return paths;
  }

  std::map<std::string, IndexHit> hits_by_name(const IndexQuery& query) const {
    const auto hits = collect_hits(file_index_query, query);
    EXPECT_TRUE(hits) << hits.error().message;
    std::map<std::string, IndexHit> rows;
    if (hits) {
      for (const IndexHit& hit : *hits) rows[fs::path(hit.path).filename().string()] = hit;
    }
    return rows;
  }

  TempTree tree_;
  ScopedEnv home_env_, data_env_, age_env_;
};

IndexQuery all_files() {
  return IndexQuery{.min_bytes = 0};
}

TEST_F(FileIndexTest, IndexesLargeVisibleFilesOfTheHomeFolderOnly) {
  // The data folder, and with it the home trash, in plain sight: only the
  // trash rule keeps that trash out.
  ScopedEnv visible_data("XDG_DATA_HOME", home("share"));
  file("a.bin", 3 * kMiB);
  file("docs/b.dat", 2 * kMiB);
  file("docs/exact.dat", kMiB);  // the floor itself counts
  file("docs/small.dat", kMiB - 1);
  file("Boxes/k.dat", kMiB + kMiB / 2);  // only the exact cloud names are skipped
  file(".hidden/h.dat", 5 * kMiB);
  file("docs/.secret.dat", 5 * kMiB);
  file("Dropbox/d.dat", 5 * kMiB);
  file("OneDrive-Work/o.dat", 5 * kMiB);
  file("share/Trash/files/t.dat", 5 * kMiB);
  file(".Trash-0/files/t.dat", 5 * kMiB);
  fs::create_symlink(home("a.bin"), home("link.bin"));
  fs::create_directory_symlink(home("docs"), home("linked"));
  ::mkfifo(home("pipe").c_str(), 0644);

  std::mutex mutex;
  std::vector<std::pair<std::uint32_t, std::string>> calls;
  const auto summary = build_file_index(
      [&](std::uint32_t pct, std::string_view message) {
        std::lock_guard lock(mutex);
        calls.emplace_back(pct, std::string(message));
      },
      Lang::en);
  ASSERT_TRUE(summary) << summary.error().message;
  EXPECT_EQ(summary->files, 4u);
  EXPECT_EQ(summary->bytes, 3 * kMiB + 2 * kMiB + kMiB + kMiB + kMiB / 2);
  EXPECT_GT(summary->built_at, 0);

  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().first, 100u);
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i - 1].first, calls[i].first);
  bool counted = false;
  for (const auto& [pct, message] : calls)
    counted |= message.find("files seen") != std::string::npos;
  EXPECT_TRUE(counted) << "no progress message counts the files seen";

  EXPECT_EQ(found(all_files()),
            (std::vector<std::string>{"a.bin", "docs/b.dat", "Boxes/k.dat", "docs/exact.dat"}));
  EXPECT_FALSE(fs::exists(home("share/tessarine/index.db.build")));
}

TEST_F(FileIndexTest, QueriesSelectBySizeExtensionAndScope) {
  file("models/llama.GGUF", 4 * kMiB);
  file("axb/x.bin", 3 * kMiB + kMiB / 2);
  file("backup/site.TAR.GZ", 3 * kMiB);
  file("backup/logs.gz", 2 * kMiB + kMiB / 2);
  file("a_b/under.bin", 2 * kMiB + kMiB / 4);
  file("models/tiny.gguf", 2 * kMiB);
  file("a%b/pct.bin", kMiB + 3 * kMiB / 4);
  file("a/one.bin", kMiB + kMiB / 2);
  file("ab/two.bin", kMiB + kMiB / 4);
  const std::vector<std::string> everything = {
      "models/llama.GGUF", "axb/x.bin",   "backup/site.TAR.GZ", "backup/logs.gz", "a_b/under.bin",
      "models/tiny.gguf",  "a%b/pct.bin", "a/one.bin",          "ab/two.bin"};

  struct Case {
    const char* what;
    IndexQuery query;
    std::vector<std::string> expected;
  };
  const std::string outside = tree_.path("elsewhere");
  make_file(outside + "/big.bin", 9 * kMiB);
  const Case cases[] = {
      {"every file, largest first", all_files(), everything},
      {"below the floor sees only indexed files", {.min_bytes = -5}, everything},
      {"size bound is inclusive",
       {.min_bytes = 3 * kMiB},
       {"models/llama.GGUF", "axb/x.bin", "backup/site.TAR.GZ"}},
      {"limit keeps the largest", {.min_bytes = 0, .limit = 2}, {"models/llama.GGUF", "axb/x.bin"}},
      {"limit above the count", {.min_bytes = 0, .limit = 100}, everything},
      {"extension in any case",
       {.extensions = {"gguf"}},
       {"models/llama.GGUF", "models/tiny.gguf"}},
      {"upper-case extension", {.extensions = {"GGUF"}}, {"models/llama.GGUF", "models/tiny.gguf"}},
      {"extension with a dot", {.extensions = {"tar.gz"}}, {"backup/site.TAR.GZ"}},
      {"last extension", {.extensions = {"gz"}}, {"backup/site.TAR.GZ", "backup/logs.gz"}},
      {"a name's tail is no extension", {.extensions = {"uf", "ar.gz"}}, {}},
      {"extensions and size together",
       {.min_bytes = 2 * kMiB + kMiB / 2, .extensions = {"bin", "gz"}},
       {"axb/x.bin", "backup/site.TAR.GZ", "backup/logs.gz"}},
      {"scope is a folder, not a name prefix",
       {.min_bytes = 0, .scopes = {home("a")}},
       {"a/one.bin"}},
      {"scope with a trailing slash", {.min_bytes = 0, .scopes = {home("a") + "/"}}, {"a/one.bin"}},
      {"scope naming the file itself",
       {.min_bytes = 0, .scopes = {home("a/one.bin")}},
       {"a/one.bin"}},
      {"underscore is no wildcard", {.min_bytes = 0, .scopes = {home("a_b")}}, {"a_b/under.bin"}},
      {"percent is no wildcard", {.min_bytes = 0, .scopes = {home("a%")}}, {}},
      {"percent in a scope", {.min_bytes = 0, .scopes = {home("a%b")}}, {"a%b/pct.bin"}},
      {"several scopes, one order",
       {.min_bytes = 0, .scopes = {home("ab"), home("a")}},
       {"a/one.bin", "ab/two.bin"}},
      {"the root folder holds everything", {.min_bytes = 0, .scopes = {"/"}}, everything},
      {"the home folder's parent holds everything",
       {.min_bytes = 0, .scopes = {tree_.path("")}},
       everything},
      {"a name that only begins like the home folder",
       {.min_bytes = 0, .scopes = {home().substr(0, home().size() - 1)}},
       {}},
      {"outside the home folder", {.min_bytes = 0, .scopes = {outside}}, {}},
      {"empty scope", {.min_bytes = 0, .scopes = {""}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.query), c.expected) << c.what;
}

TEST_F(FileIndexTest, EqualSizesComeInWalkOrder) {
  for (const char* name : {"p/one", "q/two", "q/three", "r/s/four", "five", "t/six"}) {
    file(name, 2 * kMiB);
  }
  file("bigger", 3 * kMiB);
  const auto hits = collect_hits(file_index_query, all_files());
  ASSERT_TRUE(hits) << hits.error().message;
  ASSERT_EQ(hits->size(), 7u);

  // The order the walk found them in, as the index recorded it.
  std::map<std::string, std::int64_t> walk_order;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(data("index.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT path, walk_order FROM files", -1, &stmt, nullptr),
            SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const std::string path(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    walk_order[path] = sqlite3_column_int64(stmt, 1);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  EXPECT_EQ(hits->front().path, home("bigger"));
  for (std::size_t i = 2; i < hits->size(); ++i) {
    EXPECT_LT(walk_order.at((*hits)[i - 1].path), walk_order.at((*hits)[i].path))
        << (*hits)[i - 1].path << " and " << (*hits)[i].path;
  }
  // A limit cuts the same order.
  const auto first_two = collect_hits(file_index_query, {.min_bytes = 0, .limit = 3});
  ASSERT_TRUE(first_two);
  ASSERT_EQ(first_two->size(), 3u);
  EXPECT_EQ((*first_two)[2].path, (*hits)[2].path);
}

TEST_F(FileIndexTest, PathsThatAreNotUtf8RoundTripByteForByte) {
  const std::string folder = "caf\xe9";
  const std::string name = folder + "/r\xe9sum\xe9\xff.bin";
  file(name, 2 * kMiB);
  file("cafe/other.bin", 2 * kMiB);
  EXPECT_EQ(found(all_files()).size(), 2u);
  EXPECT_EQ(found({.min_bytes = 0, .scopes = {home(folder)}}), (std::vector<std::string>{name}));
}

TEST_F(FileIndexTest, LastUsedIsTheLaterOfAccessAndModification) {
  file("read_late.bin", 2 * kMiB);
  file("written_late.bin", 2 * kMiB);
  const auto stamp = [&](const char* name, std::time_t atime, std::time_t mtime) {
    const timespec times[2] = {{atime, 0}, {mtime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, home(name).c_str(), times, 0), 0);
  };
  stamp("read_late.bin", 1700000000, 1600000000);
  stamp("written_late.bin", 1500000000, 1650000000);
  auto rows = hits_by_name(all_files());
  EXPECT_EQ(rows["read_late.bin"].last_used, 1700000000);
  EXPECT_EQ(rows["written_late.bin"].last_used, 1650000000);
}

// Reading a file to learn its type must not count as using it: the access
// time stays where it was, even on a relatime mount where a read of a file
// untouched for a day moves it.
TEST_F(FileIndexTest, ContentTypesComeFromNameOrContentOnlyWhenTheExtensionSaysNothing) {
  std::string iso(40000, '\0');
  iso.replace(32768, 6,
              "\x01"
              "CD001");
  const std::string zip("PK\x03\x04\x14\x00\x00\x00", 8);
  file("bundle.xyzq", 2 * kMiB, zip);
  file("install-medium", 2 * kMiB, iso);
  file("vm/disk.qcow2", 2 * kMiB);  // all zeros: only the name tells
  file("clip.mp4", 2 * kMiB, zip);  // the extension decides; no type stored
  // *.vhd is both a disk image and VHDL source by name: the content decides.
  file("vm/disk.vhd", 2 * kMiB, "conectix");
  std::string vhdl;
  while (vhdl.size() < 70000) vhdl += "library ieee;\nuse ieee.std_logic_1164.all;\n";
  file("rtl/cpu.vhd", 2 * kMiB, vhdl);
  const timespec old[2] = {{1600000000, 0}, {1500000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, home("bundle.xyzq").c_str(), old, 0), 0);

  auto rows = hits_by_name(all_files());
  ASSERT_EQ(rows.size(), 6u);
  const auto type_of = [&](const std::string& name) {
    const IndexHit& hit = rows[name];
    return std::string(classify_type(hit.path, hit.content_type));
  };
  EXPECT_EQ(rows["bundle.xyzq"].content_type, "public.zip-archive");
  EXPECT_EQ(type_of("bundle.xyzq"), "type.archive");
  EXPECT_EQ(rows["install-medium"].content_type, "public.disk-image");
  EXPECT_EQ(type_of("install-medium"), "type.disk_image");
  EXPECT_EQ(type_of("disk.qcow2"), "type.disk_image");
  EXPECT_EQ(rows["clip.mp4"].content_type, std::nullopt);
  EXPECT_EQ(type_of("disk.vhd"), "type.disk_image");
  EXPECT_EQ(type_of("cpu.vhd"), "type.code");

  struct stat st;
  ASSERT_EQ(::stat(home("bundle.xyzq").c_str(), &st), 0);
  EXPECT_EQ(st.st_atim.tv_sec, 1600000000) << "indexing bumped the access time";
  EXPECT_EQ(rows["bundle.xyzq"].last_used, 1600000000);
}

// A rebuild reads the first bytes only of files that are new or changed: a
// file with the size and modification time of the last build keeps its type.
TEST_F(FileIndexTest, RebuildKeepsTheTypesOfUnchangedFiles) {
  const std::string zip("PK\x03\x04\x14\x00\x00\x00", 8);
  const std::string pdf = "%PDF-1.7\n";
  file("a.xyzq", 2 * kMiB, zip);
  file("b.xyzq", 2 * kMiB, zip);
  ASSERT_TRUE(build_file_index());

  // Both get new contents of the same size; only b's modification time
  // shows it. The time is kept to the nanosecond, so a's change stays unseen.
  struct stat st;
  ASSERT_EQ(::stat(home("a.xyzq").c_str(), &st), 0);
  const timespec a_times[2] = {st.st_atim, st.st_mtim};
  file("a.xyzq", 2 * kMiB, pdf);
  ASSERT_EQ(::utimensat(AT_FDCWD, home("a.xyzq").c_str(), a_times, 0), 0);
  file("b.xyzq", 2 * kMiB, pdf);
  const timespec b_times[2] = {{UTIME_OMIT, UTIME_OMIT}, {st.st_mtim.tv_sec + 1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, home("b.xyzq").c_str(), b_times, 0), 0);
  file("c.xyzq", 2 * kMiB, pdf);  // new: read

  ASSERT_TRUE(build_file_index());
  auto rows = hits_by_name(all_files());
  EXPECT_EQ(rows["a.xyzq"].content_type, "public.zip-archive")
      << "an unchanged file was read again";
  EXPECT_EQ(rows["b.xyzq"].content_type, "application/pdf");
  EXPECT_EQ(rows["c.xyzq"].content_type, "application/pdf");
}

// The totals a build keeps are what the fast report would tally from the
// rows. An index without them (written by an older build), or with a type
// this build does not know, gives none, and the report reads the rows.
TEST_F(FileIndexTest, KeptTotalsAgreeWithTheRowsAndOtherIndexesFallBack) {
  file("media/a.mkv", 300 * kMiB);
  file("media/b.mkv", 250 * kMiB);
  file("old/c.iso", 150 * kMiB);
  file("old/d.zip", 120 * kMiB);
  file("notes.blob", 12 * kMiB, "%PDF-1.4\n");
  file("exact.tar", 10 * kMiB);  // the floor itself counts
  file("under.tar", 10 * kMiB - 1);
  file("small.mp4", 2 * kMiB);
  const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
  for (const char* name : {"old/c.iso", "old/d.zip"}) {
    ASSERT_EQ(::utimensat(AT_FDCWD, home(name).c_str(), long_ago, 0), 0) << name;
  }
  ASSERT_TRUE(build_file_index());
  const std::int64_t now = now_seconds();
  const IndexDigest want =
      digest_index(file_index_query, {.min_bytes = kReportFloorBytes}, Lang::en, now);
  ASSERT_EQ(want.top.size(), 2u);
  ASSERT_EQ(want.forgotten.size(), 2u);

  const auto kept = file_index_totals(kReportFloorBytes);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->all().count, 6u);
  EXPECT_EQ(kept->all().bytes, want.total_bytes);
  EXPECT_FALSE(file_index_totals(kMiB).has_value()) << "no totals were kept for that floor";
  testing::expect_same_digest(digest_fast(file_index_query, file_index_totals, Lang::en, now),
                              want);

  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"an index from before the totals", "DROP TABLE totals"},
      {"a type this build does not know",
       "UPDATE totals SET type_key = 'type.hologram' WHERE type_key = 'type.video'"},
      {"no row for all the files", "DELETE FROM totals WHERE type_key IS NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(build_file_index());
    ASSERT_TRUE(testing::rewrite_index(data("index.db"), c.sql));
    EXPECT_FALSE(file_index_totals(kReportFloorBytes).has_value());
    testing::expect_same_digest(digest_fast(file_index_query, file_index_totals, Lang::en, now),
                                want);
  }
}

// The figures an index keeps beside its rows, as text: the meta row's files
// and bytes, and every total that still counts a file.
std::string kept_figures(const std::string& db) {
  sqlite3* handle = nullptr;
  std::string out;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        handle,
        "SELECT 'meta', files, bytes FROM meta UNION ALL SELECT floor_bytes, "
        "coalesce(type_key, 'all'), bytes || ' ' || files FROM totals WHERE files > 0 ORDER BY 1, "
        "2",
        [](void* text, int columns, char** values, char**) {
          for (int i = 0; i < columns; ++i)
            *static_cast<std::string*>(text) += std::string(values[i]) + " ";
          *static_cast<std::string*>(text) += "\n";
          return 0;
        },
        &out, nullptr);
  }
  sqlite3_close(handle);
  return out;
}

TEST_F(FileIndexTest, RowCheckReadsTheFileAsItIsNow) {
  file("kept.bin", 3 * kMiB);
  const timespec times[2] = {{1700000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, home("kept.bin").c_str(), times, 0), 0);
  IndexHit used{home("kept.bin"), 99, "public.data", 5};
  ASSERT_TRUE(file_index_row_check(used));
  EXPECT_EQ(used.size, 3 * kMiB);
  EXPECT_EQ(used.last_used, 1700000000);
  EXPECT_EQ(used.content_type, "public.data");
  IndexHit no_last_use{home("kept.bin"), 99, {}, {}};  // from a noatime mount
  ASSERT_TRUE(file_index_row_check(no_last_use));
  EXPECT_EQ(no_last_use.last_used, std::nullopt);

  fs::create_directories(home("folder"));
  fs::create_symlink(home("kept.bin"), home("link.bin"));
  ::mkfifo(home("pipe").c_str(), 0644);
  for (const char* gone : {"missing.bin", "kept.bin/below", "folder", "link.bin", "pipe"}) {
    IndexHit hit{home(gone), 99, {}, 5};
    EXPECT_FALSE(file_index_row_check(hit)) << gone;
  }
}

// After each cleanup the index holds what a fresh build would: the rows at
// and below what was moved are gone, and the figures kept beside the rows
// agree with the rest. Also when the home folder is reached through a link,
// which the cleanup resolves but the index keeps.
TEST_F(FileIndexTest, CleanupTakesWhatItMovedOutOfTheIndex) {
  fs::create_directory_symlink(home(), tree_.path("linked-home"));
  struct Case {
    const char* what;
    std::vector<std::string> cleaned;
    std::vector<std::string> rows;
    bool home_through_link = false;
  } cases[] = {
      {"a file", {"media/a.mkv"}, {"media/b.mkv", "old/c.iso", "notes.blob", "small.bin"}},
      {"a folder holding indexed files", {"media"}, {"old/c.iso", "notes.blob", "small.bin"}},
      {"a file below the report's floor",
       {"small.bin"},
       {"media/a.mkv", "media/b.mkv", "old/c.iso", "notes.blob"}},
      {"paths the index never held",
       {".hidden/h.bin", "tiny.txt"},
       {"media/a.mkv", "media/b.mkv", "old/c.iso", "notes.blob", "small.bin"}},
      {"a file, the home folder named through a link",
       {"old/c.iso"},
       {"media/a.mkv", "media/b.mkv", "notes.blob", "small.bin"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    file("media/a.mkv", 300 * kMiB);
    file("media/b.mkv", 250 * kMiB);
    file("old/c.iso", 150 * kMiB);
    file("notes.blob", 12 * kMiB, "%PDF-1.4\n");
    file("small.bin", 2 * kMiB);
    file(".hidden/h.bin", 5 * kMiB);
    file("tiny.txt", 10);
    std::optional<ScopedEnv> linked;
    if (c.home_through_link) linked.emplace("HOME", tree_.path("linked-home"));
    ASSERT_TRUE(build_file_index());

    std::vector<std::string> paths;
    for (const std::string& relative : c.cleaned) paths.push_back(home(relative));
    JournalGap journal_gap;
    IndexGap index_gap;
    const DeleteResult result = clean_paths(paths, "tester", Lang::en, &journal_gap, &index_gap);
    for (const DeleteOutcome& o : result.outcomes) ASSERT_TRUE(o.ok) << o.error.value_or("");
    EXPECT_EQ(index_gap.moves, 0u) << index_gap.reason;

    const std::string prefix = (c.home_through_link ? tree_.path("linked-home") : home()) + "/";
    std::vector<std::string> rows;
    const auto hits = collect_hits(file_index_query, all_files());
    ASSERT_TRUE(hits) << hits.error().message;
    for (const IndexHit& hit : *hits) {
      ASSERT_TRUE(hit.path.starts_with(prefix)) << hit.path;
      rows.push_back(hit.path.substr(prefix.size()));
    }
    EXPECT_EQ(rows, c.rows);
    const std::string after_cleanup = kept_figures(data("index.db"));
    ASSERT_TRUE(build_file_index());
    EXPECT_EQ(after_cleanup, kept_figures(data("index.db")));
    EXPECT_FALSE(fs::exists(data("index.db-journal")));
  }
}

// An index that cannot be edited does not stop the move; the caller hears
// of it, and the answers still leave the moved file out.
TEST_F(FileIndexTest, IndexThatCannotBeEditedIsAGapTheRowCheckCovers) {
  file("media/a.mkv", 300 * kMiB);
  file("media/b.mkv", 250 * kMiB);
  ASSERT_TRUE(build_file_index());
  // The edit lock cannot be taken.
  fs::remove(data("index.db.lock"));
  fs::create_directories(data("index.db.lock"));

  JournalGap journal_gap;
  IndexGap index_gap;
  const DeleteResult result = clean_paths({home("media/a.mkv"), home("media/b.mkv")}, "tester",
                                          Lang::en, &journal_gap, &index_gap);
  ASSERT_TRUE(result.outcomes.at(0).ok);
  ASSERT_TRUE(result.outcomes.at(1).ok);
  EXPECT_EQ(index_gap.moves, 2u);
  EXPECT_FALSE(index_gap.reason.empty());
  EXPECT_EQ(index_gap.reason.find('\n'), std::string::npos) << index_gap.reason;
  EXPECT_EQ(journal_gap.moves, 0u) << journal_gap.reason;

  EXPECT_EQ(found(all_files()).size(), 2u) << "the rows are still there";
  const IndexDigest digest = digest_fast(file_index_query, file_index_totals, Lang::en,
                                         now_seconds(), file_index_row_check);
  EXPECT_TRUE(digest.top.empty());
  EXPECT_TRUE(digest.types.empty());
  EXPECT_EQ(digest.total_bytes, 0);
}

// A journal left beside index.db by an edit that crashed holds pages of that
// file; played back onto the next build's file it would wreck it. The build
// removes it before its own file goes in.
TEST_F(FileIndexTest, BuildRemovesALeftoverJournalBeforeItsIndexGoesIn) {
  file("first.bin", 2 * kMiB);
  ASSERT_TRUE(build_file_index());
  // A real journal of an edit of this index, caught before its commit.
  const std::string journal = data("index.db-journal");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(data("index.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM files; UPDATE meta SET files = 0",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_db_cacheflush(db);
    ASSERT_TRUE(fs::exists(journal));
    fs::copy_file(journal, tree_.path("kept-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  for (int i = 0; i < 40; ++i) file("more/f" + std::to_string(i) + ".bin", 2 * kMiB + i);
  fs::copy_file(tree_.path("kept-journal"), journal);

  ASSERT_TRUE(build_file_index());
  EXPECT_FALSE(fs::exists(journal));
  // A cleanup opens the index for writing, which would play a journal back.
  const DeleteResult result = clean_paths({home("first.bin")}, "tester", Lang::en);
  ASSERT_TRUE(result.outcomes.at(0).ok);
  EXPECT_EQ(found(all_files()).size(), 40u);
  ASSERT_TRUE(file_index_status());
  EXPECT_EQ(file_index_status()->files, 40u);
}

TEST_F(FileIndexTest, MissingOrDamagedIndexIsRebuiltByTheQuery) {
  struct Damage {
    const char* what;
    void (*apply)(const std::string& db);
  };
  const Damage damages[] = {
      {"missing", [](const std::string& db) { fs::remove(db); }},
      {"empty", [](const std::string& db) { fs::resize_file(db, 0); }},
      {"truncated", [](const std::string& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
      {"not a database",
       [](const std::string& db) {
         std::ofstream(db, std::ios::trunc) << std::string(20000, 'z');
       }},
      {"header only", [](const std::string& db) { fs::resize_file(db, 100); }},
  };
  file("first.bin", 2 * kMiB);
  int round = 0;
  for (const Damage& damage : damages) {
    ASSERT_TRUE(build_file_index()) << damage.what;
    damage.apply(data("index.db"));
    EXPECT_EQ(file_index_status(), std::nullopt) << damage.what;
    EXPECT_TRUE(file_index_needs_refresh()) << damage.what;
    // A file the damaged index cannot know: only a rebuild finds it.
    const std::string fresh = "new" + std::to_string(++round) + ".bin";
    file(fresh, 3 * kMiB);
    const auto paths = found(all_files());
    ASSERT_FALSE(paths.empty()) << damage.what;
    EXPECT_EQ(paths.front(), fresh) << damage.what;
    EXPECT_TRUE(file_index_status()) << damage.what;
    fs::remove(home(fresh));
  }
}

TEST_F(FileIndexTest, IndexOfAnotherHomeFolderIsNotUsed) {
  file("mine.bin", 2 * kMiB);
  ASSERT_TRUE(build_file_index());
  make_file(tree_.path("home2/theirs.bin"), 2 * kMiB);
  ScopedEnv other_home("HOME", tree_.path("home2"));
  EXPECT_EQ(file_index_status(), std::nullopt);
  const auto hits = collect_hits(file_index_query, all_files());
  ASSERT_TRUE(hits) << hits.error().message;
  ASSERT_EQ(hits->size(), 1u);
  EXPECT_EQ(hits->front().path, tree_.path("home2/theirs.bin"));
}

TEST_F(FileIndexTest, FailuresKeepTheirFixedTexts) {
  const auto no_predicate = collect_hits(file_index_query, {.scopes = {home()}});
  ASSERT_FALSE(no_predicate);
  EXPECT_EQ(no_predicate.error().message,
            "MetaQuery needs at least one predicate (min_bytes or extensions)");

  // A home folder that is gone cannot be indexed.
  ScopedEnv gone("HOME", tree_.path("no-such-home"));
  const auto unbuildable = collect_hits(file_index_query, {.min_bytes = 10485760});
  ASSERT_FALSE(unbuildable);
  EXPECT_EQ(unbuildable.error().message,
            "MDQueryExecute failed for query: kMDItemFSSize >= 10485760");
  EXPECT_FALSE(build_file_index());
}

TEST_F(FileIndexTest, DataFolderThatCannotBeCreatedFailsTheQuery) {
  make_file(tree_.path("blocked"), 10);
  ScopedEnv blocked("XDG_DATA_HOME", tree_.path("blocked"));
  const auto hits = collect_hits(file_index_query, {.extensions = {"gguf"}});
  ASSERT_FALSE(hits);
  EXPECT_EQ(hits.error().message,
            "MDQueryExecute failed for query: (kMDItemFSName == \"*.gguf\"c)");
  EXPECT_EQ(file_index_status(), std::nullopt);
}

TEST_F(FileIndexTest, FreshnessFollowsTheMaximumAge) {
  struct Setting {
    std::optional<std::string> value;
    std::int64_t seconds;
  };
  for (const Setting& s : std::initializer_list<Setting>{{std::nullopt, 21600},
                                                         {"0", 0},
                                                         {"90", 90},
                                                         {"-5", 21600},
                                                         {"12x", 21600},
                                                         {"", 21600}}) {
    ScopedEnv age("TESSARINE_INDEX_MAX_AGE", s.value);
    EXPECT_EQ(index_max_age_seconds(), s.seconds) << s.value.value_or("(unset)");
  }

  EXPECT_EQ(file_index_status(), std::nullopt);
  EXPECT_TRUE(file_index_needs_refresh());
  file("f.bin", 2 * kMiB);
  const auto summary = build_file_index();
  ASSERT_TRUE(summary);
  {
    ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "100000");
    const auto status = file_index_status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->built_at, summary->built_at);
    EXPECT_EQ(status->files, 1u);
    EXPECT_GE(status->age_seconds, 0);
    EXPECT_FALSE(status->stale);
    EXPECT_FALSE(file_index_needs_refresh());
  }
  {
    // Zero makes every index stale, however new; a stale index still answers.
    ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "0");
    const auto status = file_index_status();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->stale);
    EXPECT_TRUE(file_index_needs_refresh());
    EXPECT_EQ(found(all_files()), (std::vector<std::string>{"f.bin"}));
  }
}

// After the clock was set back, an index can carry a build time ahead of now.
// Its age then says nothing of what changed since: it counts as stale, so a
// file deleted meanwhile does not stay listed until the clock catches up.
TEST_F(FileIndexTest, IndexBuiltInTheFutureIsStaleAndRefreshed) {
  ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "100000");
  file("kept.bin", 2 * kMiB);
  for (const std::int64_t ahead : {std::int64_t{120}, std::int64_t{400} * 86400}) {
    file("deleted.bin", 900 * kMiB);
    ASSERT_TRUE(build_file_index());
    ASSERT_TRUE(testing::set_index_built_at(data("index.db"), now_seconds() + ahead));
    fs::remove(home("deleted.bin"));

    const auto status = file_index_status();
    ASSERT_TRUE(status) << ahead;
    EXPECT_LT(status->age_seconds, 0) << ahead;
    EXPECT_TRUE(status->stale) << ahead;
    const auto refreshed = refresh_file_index();
    ASSERT_TRUE(refreshed) << refreshed.error().message;
    EXPECT_TRUE(*refreshed) << "an index from " << ahead << " s ahead was kept";
    EXPECT_EQ(found(all_files()), std::vector<std::string>{"kept.bin"}) << ahead;
    EXPECT_FALSE(file_index_needs_refresh()) << ahead;
  }
}

// Only the engine builds in the background, found beside the program that
// asks; this test program has none beside it, so nothing is started and a
// stale index stays as it is.
TEST_F(FileIndexTest, BackgroundRefreshNeedsTheEngineBesideThisProgram) {
  ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "100000");
  EXPECT_EQ(start_background_refresh(), BackgroundRefresh::no_engine);  // no index yet
  EXPECT_FALSE(fs::exists(data("")));
  file("a.bin", 2 * kMiB);
  ASSERT_TRUE(build_file_index());
  EXPECT_EQ(start_background_refresh(), BackgroundRefresh::not_needed);
  ScopedEnv stale("TESSARINE_INDEX_MAX_AGE", "0");
  EXPECT_EQ(start_background_refresh(), BackgroundRefresh::no_engine);
}

// Whether some thread or process waits in flock for `path` right now, as
// /proc/locks shows it ("->" marks a blocked request).
bool someone_waits_for(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
  }
  return false;
}

bool wait_until_blocked(const std::string& lock_path) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!someone_waits_for(lock_path)) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Holds the build lock as another builder would.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) release();
  }
  ~LockHolder() { release(); }
  bool held() const { return fd_ >= 0; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(FileIndexTest, BuildWaitsForTheBuildInProgress) {
  file("a.bin", 2 * kMiB);
  fs::create_directories(data(""));
  LockHolder other(data("index.lock"));
  ASSERT_TRUE(other.held());

  Result<IndexBuildSummary> summary = fail("not run");
  std::thread builder([&] { summary = build_file_index(); });
  const bool blocked = wait_until_blocked(data("index.lock"));
  EXPECT_FALSE(fs::exists(data("index.db"))) << "built while another builder held the lock";
  other.release();
  builder.join();
  ASSERT_TRUE(blocked) << "the builder never waited for the lock";
  ASSERT_TRUE(summary) << summary.error().message;
  EXPECT_EQ(summary->files, 1u);
}

TEST_F(FileIndexTest, QueryWithoutIndexWaitsForTheBuildInProgressAndUsesIt) {
  file("kept.bin", 2 * kMiB);
  file("gone.bin", 3 * kMiB);
  ASSERT_TRUE(build_file_index());
  const std::string saved = data("saved.db");
  fs::rename(data("index.db"), saved);
  fs::remove(home("gone.bin"));  // only the other builder's index still knows it

  LockHolder other(data("index.lock"));
  ASSERT_TRUE(other.held());
  Result<std::vector<IndexHit>> hits = fail("not run");
  std::thread reader([&] { hits = collect_hits(file_index_query, all_files()); });
  const bool blocked = wait_until_blocked(data("index.lock"));
  fs::rename(saved, data("index.db"));  // the other builder finishes
  other.release();
  reader.join();
  ASSERT_TRUE(blocked) << "the query never waited for the build in progress";
  ASSERT_TRUE(hits) << hits.error().message;
  ASSERT_EQ(hits->size(), 2u) << "the query built its own index instead of waiting";
  EXPECT_EQ(hits->front().path, home("gone.bin"));
}

TEST_F(FileIndexTest, RefreshBuildsOnlyWhatIsStillMissingOnceItHoldsTheLock) {
  file("a.bin", 2 * kMiB);
  ASSERT_TRUE(build_file_index());
  {
    ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "100000");
    const auto fresh = refresh_file_index();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(*fresh) << "rebuilt a fresh index";
  }
  const std::string saved = data("saved.db");
  fs::rename(data("index.db"), saved);

  // The index is missing when the refresh looks, and back in place, built by
  // someone else, by the time it gets the lock.
  ScopedEnv age("TESSARINE_INDEX_MAX_AGE", "100000");
  LockHolder other(data("index.lock"));
  ASSERT_TRUE(other.held());
  Result<std::optional<IndexBuildSummary>> refreshed = fail("not run");
  std::thread refresher([&] { refreshed = refresh_file_index(); });
  const bool blocked = wait_until_blocked(data("index.lock"));
  fs::rename(saved, data("index.db"));
  other.release();
  refresher.join();
  ASSERT_TRUE(blocked) << "the refresh never waited for the lock";
  ASSERT_TRUE(refreshed) << refreshed.error().message;
  EXPECT_FALSE(*refreshed) << "repeated the build that finished while it waited";

  ScopedEnv stale("TESSARINE_INDEX_MAX_AGE", "0");
  const auto rebuilt = refresh_file_index();
  ASSERT_TRUE(rebuilt);
  EXPECT_TRUE(*rebuilt);
}

// --- A home folder on a noatime tmpfs, with another mount inside it. ---
//
// Mounting needs a mount namespace of its own, and the pool cannot be used in
// a forked copy of this process, so the test runs this same program again in
// the new namespace, where it runs only the helper test below.

constexpr const char* kMountedHomeVar = "TESSARINE_TEST_MOUNTED_HOME";

struct MountPlan {
  std::string home;
};

bool mount_noatime_home(void* context) {
  const auto* plan = static_cast<const MountPlan*>(context);
  const std::string inner = plan->home + "/inner";
  if (!testing::enter_private_mount_namespace()) return false;
  if (::mount("none", plan->home.c_str(), "tmpfs", MS_NOATIME, "size=16m") != 0) return false;
  if (::mkdir(inner.c_str(), 0755) != 0) return false;
  return ::mount("none", inner.c_str(), "tmpfs", 0, "size=16m") == 0;
}

TEST_F(FileIndexTest, NoatimeMountGivesNoLastUsedAndOtherMountsStayOut) {
  MountPlan plan{tree_.path("mounted")};
  tree_.dir("mounted");
  ScopedEnv pass_home(kMountedHomeVar, plan.home);
  const auto child = testing::run_test_in_child("FileIndexMountedHome.DISABLED_NoatimeHome",
                                                mount_noatime_home, &plan);
  if (child.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  EXPECT_EQ(child.exit_status, 0) << child.out << child.err;
  EXPECT_NE(child.out.find("mounted home checked"), std::string::npos) << child.out;
}

// Runs only inside the child above.
TEST(FileIndexMountedHome, DISABLED_NoatimeHome) {
  const char* mounted = std::getenv(kMountedHomeVar);
  ASSERT_NE(mounted, nullptr);
  const std::string home = mounted;
  ScopedEnv home_env("HOME", home);
  ScopedEnv data_env("XDG_DATA_HOME", home + "/.data");
  make_file(home + "/here.bin", 2 * kMiB);
  make_file(home + "/inner/elsewhere.bin", 2 * kMiB);

  const auto hits = collect_hits(file_index_query, {.min_bytes = 0});
  ASSERT_TRUE(hits) << hits.error().message;
  ASSERT_EQ(hits->size(), 1u) << "a file on another mount was indexed";
  EXPECT_EQ(hits->front().path, home + "/here.bin");
  EXPECT_EQ(hits->front().last_used, std::nullopt);
  std::printf("mounted home checked\n");
}

}  // namespace
}  // namespace tessarine
