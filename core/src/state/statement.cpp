#include "statement.h"

#include <climits>
#include <utility>

namespace tessarine::state {

Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  if (db == nullptr) return fail("database not open");
  if (sql.size() > INT_MAX) return fail("statement too long");
  sqlite3_stmt* stmt = nullptr;
  const int status =
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (status != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return fail(sqlite3_errmsg(db));
  }
  return Statement(db, stmt);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      bind_status_(other.bind_status_) {}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

void Statement::note_bind(int status) {
  if (bind_status_ == SQLITE_OK) bind_status_ = status;
}

Statement& Statement::bind_text(int index, std::string_view text) {
  // sqlite3_bind_text64 takes the length in bytes and never looks inside, so
  // any byte sequence goes in unchanged. The text is copied (SQLITE_TRANSIENT)
  // because callers' views need not outlive the call.
  note_bind(
      sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind_int64(int index, std::int64_t value) {
  note_bind(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)));
  return *this;
}

Statement& Statement::bind_null(int index) {
  note_bind(sqlite3_bind_null(stmt_, index));
  return *this;
}

Error Statement::step_error() const {
  const char* message = sqlite3_errmsg(db_);
  return Error{message != nullptr ? message : "database error"};
}

Result<void> Statement::run() {
  for (;;) {
    auto row = next_row();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
  }
}

Result<bool> Statement::next_row() {
  // A later successful bind clears the connection's message, so a failed
  // bind is described by its code alone.
  if (bind_status_ != SQLITE_OK) return fail(sqlite3_errstr(bind_status_));
  const int status = sqlite3_step(stmt_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  return std::unexpected(step_error());
}

std::int64_t Statement::int64_at(int column) const {
  return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
}

std::string Statement::text_at(int column) const {
  // Text first, then its length: that order is what keeps the pointer valid.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int length = sqlite3_column_bytes(stmt_, column);
  if (text == nullptr || length <= 0) return {};
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace tessarine::state
