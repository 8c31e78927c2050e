// The places cleanup must never move, as one table for the front ends that
// run it: a home folder and a data folder apart from it (XDG_DATA_HOME
// outside the home, where no trash inside the home stops the move by
// accident), with a journal and trash entries already there. Header-only.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/temp_tree.h"

namespace tessarine::testing {

struct ProtectedCase {
  std::string path;      // as passed to clean
  std::string key;       // the reason's localisation key; empty when the path may move
  std::string resolved;  // the path the reason names; empty for none
};

// Lays the places out in `t`: home/ with a link to itself and a file to move,
// data/ with tessarine/ (whose journal the caller makes with a first clean),
// its home trash holding an entry, and a top-directory trash in the home.
inline std::vector<ProtectedCase> protected_places(const TempTree& t) {
  const std::string uid = std::to_string(::geteuid());
  t.file("home/keep.bin", 100);
  t.file("data/Trash/files/old.txt", 1);
  write_file(t.path("data/Trash/info/old.txt.trashinfo"),
             "[Trash Info]\nPath=/old.txt\nDeletionDate=2024-01-01T00:00:00\n");
  t.file("home/usb/.Trash-" + uid + "/files/x", 1);
  t.symlink(t.path("home"), "home/link-to-home");
  t.file("home/movable.bin", 300);
  return {
      {"/", "delete.refused.root", ""},
      {t.path("home"), "delete.refused.home", t.path("home")},
      {t.path("home/."), "delete.refused.home", t.path("home")},
      {t.path(""), "delete.refused.above_home", t.path("")},
      {t.path("data/tessarine"), "delete.refused.data_dir", t.path("data/tessarine")},
      {t.path("data/tessarine/cache.db"), "delete.refused.in_data_dir",
       t.path("data/tessarine/cache.db")},
      {t.path("data"), "delete.refused.above_data_dir", t.path("data")},
      {t.path("data/Trash"), "delete.refused.trash", t.path("data/Trash")},
      {t.path("data/Trash/files/old.txt"), "delete.refused.trash",
       t.path("data/Trash/files/old.txt")},
      {t.path("home/usb/.Trash-" + uid + "/files/x"), "delete.refused.trash",
       t.path("home/usb/.Trash-" + uid + "/files/x")},
      {"/proc", "delete.refused.mount_point", "/proc"},
      // A link is only a link: moving it leaves what it leads to in place.
      {t.path("home/link-to-home"), "", ""},
      {t.path("home/movable.bin"), "", ""},
  };
}

// The environment that makes a child see those places.
inline std::vector<std::string> protected_places_env(const TempTree& t, const std::string& lang) {
  return {"HOME=" + t.path("home"), "XDG_DATA_HOME=" + t.path("data"), "TESSARINE_LANG=" + lang};
}

// How many rows the deletion journal in `db` holds; -1 when it cannot be read.
inline int journal_rows(const std::string& db) {
  sqlite3* conn = nullptr;
  sqlite3_stmt* st = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(conn, "SELECT count(*) FROM deletions", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    rows = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(conn);
  return rows;
}

}  // namespace tessarine::testing
