// Thin owners of a SQLite connection and a prepared statement, for the file
// index. Texts and paths are bound as raw bytes; nothing here throws.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessarine/result.h"

namespace tessarine::index {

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
  // Runs statements that return nothing, separated by ";".
  Result<void> exec(const char* sql);
  // The size of the open database file in bytes, or none.
  std::optional<std::int64_t> file_size() const;

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  static Result<Statement> prepare(const Connection& db, std::string_view sql);

  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Positional parameters, counted from 1. A failed bind is reported by the
  // next step.
  Statement& bind_blob(int index, std::string_view bytes);
  Statement& bind_text(int index, std::string_view text);
  Statement& bind_int64(int index, std::int64_t value);
  Statement& bind_double(int index, double value);
  Statement& bind_null(int index);

  // Steps: true on a row, false once done.
  Result<bool> step();
  // Steps a statement that returns no rows, then makes it ready to run again
  // with new parameters.
  Result<void> run();

  // Columns of the current row, counted from 0.
  bool is_null(int column) const;
  std::int64_t int64_at(int column) const;
  double double_at(int column) const;
  std::string bytes_at(int column) const;
  // The same into an existing string, whose buffer is reused.
  void bytes_into(int column, std::string& out) const;

 private:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void note(int status);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  int bind_status_ = SQLITE_OK;
};

}  // namespace tessarine::index
