// The owner of a SQLite connection: closed when it goes out of scope.
// Nothing here throws.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tessarine/result.h"

namespace tessarine::sqlite {

class Connection {
 public:
  // Opens `path` with `flags` (SQLITE_OPEN_*), without a per-connection
  // mutex: a connection is used by one thread at a time.
  static Result<Connection> open(const std::string& path, int flags);

  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* get() const { return db_; }
  // Hands the connection over to the caller, who closes it.
  sqlite3* release() { return std::exchange(db_, nullptr); }
  // Runs statements that return nothing, separated by ";".
  Result<void> exec(const char* sql);
  // The size of the open database file in bytes, or none.
  std::optional<std::int64_t> file_size() const;

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

}  // namespace tessarine::sqlite
