// One prepared SQLite statement, finalized when it goes out of scope. Texts
// and paths are bound as their raw bytes, unchecked, so a path that is not
// UTF-8 is stored as it is; nothing here throws.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "connection.h"
#include "tessarine/result.h"

namespace tessarine::sqlite {

class Statement {
 public:
  static Result<Statement> prepare(sqlite3* db, std::string_view sql);
  static Result<Statement> prepare(const Connection& db, std::string_view sql) {
    return prepare(db.get(), sql);
  }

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
  // Steps a statement to its end, then makes it ready to run again with new
  // parameters.
  Result<void> run();

  // Columns of the current row, counted from 0. NULL reads as 0 or "".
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

}  // namespace tessarine::sqlite
