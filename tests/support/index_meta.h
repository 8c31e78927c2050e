// Reads and rewrites when an index.db says it was built, as a clock set back
// or forward would make it look. Header-only: the tests link SQLite.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessarine::testing {

// built_at of the index at `db`, or none when it cannot be read.
inline std::optional<std::int64_t> index_built_at(const std::string& db) {
  sqlite3* handle = nullptr;
  std::optional<std::int64_t> built_at;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT built_at FROM meta", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      built_at = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  return built_at;
}

inline bool set_index_built_at(const std::string& db, std::int64_t built_at) {
  sqlite3* handle = nullptr;
  bool done = false;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    const std::string sql = "UPDATE meta SET built_at = " + std::to_string(built_at);
    done = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_changes(handle) == 1;
  }
  sqlite3_close(handle);
  return done;
}

// Runs `sql` on the index at `db` in place, as an older or a damaged build
// might have left it. False when it could not.
inline bool rewrite_index(const std::string& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  bool done = false;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    done = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_close(handle);
  return done;
}

}  // namespace tessarine::testing
