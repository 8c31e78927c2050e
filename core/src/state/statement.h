// One prepared SQLite statement, finalized when it goes out of scope. The state
// database prepares each statement where it is used; this keeps the binding,
// stepping and error text of that in one place.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tessarine/result.h"

namespace tessarine::state {

class Statement {
 public:
  static Result<Statement> prepare(sqlite3* db, std::string_view sql);

  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Positional parameters, counted from 1. Texts are bound as their bytes,
  // unchecked, so a path that is not UTF-8 is stored as it is. A failed bind
  // is kept and reported by the next step.
  Statement& bind_text(int index, std::string_view text);
  Statement& bind_int64(int index, std::int64_t value);
  Statement& bind_null(int index);

  // Runs a statement that returns no rows.
  Result<void> run();
  // Steps to the next row: true on a row, false once there are no more.
  Result<bool> next_row();

  // Columns of the current row, counted from 0. A NULL text reads as "".
  std::int64_t int64_at(int column) const;
  std::string text_at(int column) const;

 private:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void note_bind(int status);
  Error step_error() const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  int bind_status_ = SQLITE_OK;  // the first bind that failed
};

}  // namespace tessarine::state
