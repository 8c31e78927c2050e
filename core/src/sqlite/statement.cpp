/*
 * Wraps one prepared sqlite3_stmt and its connection. Binds keep only the first failing status,
 * and step reports that status before it touches SQLite. run steps to the end, then resets and
 * clears bindings so the same statement can be bound and run again. Column readers read the row
 * that the last step returned true for. A move takes stmt_ away from the source, so the source's
 * destructor finalizes null, which SQLite treats as a no-op.
 */
#include "statement.h"

#include <climits>
#include <utility>

namespace tessarine::sqlite {

Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  if (db == nullptr) return fail("database not open");
  // sqlite3_prepare_v2 takes the length as an int, so a longer view would be cut short by the cast
  // below.
  if (sql.size() > INT_MAX) return fail("statement too long");
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    // The message comes from the connection, which holds the text of the failed prepare.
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

void Statement::note(int status) {
  // Only the first failure sticks. If bind 1 returns SQLITE_RANGE and bind 2 then succeeds, step
  // still reports SQLITE_RANGE.
  if (bind_status_ == SQLITE_OK) bind_status_ = status;
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
  // A zero-length blob is still a blob, never NULL.
  note(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                           SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind_text(int index, std::string_view text) {
  // sqlite3_bind_text64 takes the length in bytes and never looks inside, so
  // any byte sequence goes in unchanged. Copied (SQLITE_TRANSIENT) because
  // callers' views need not outlive the call.
  note(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind_int64(int index, std::int64_t value) {
  note(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::bind_double(int index, double value) {
  note(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::bind_null(int index) {
  note(sqlite3_bind_null(stmt_, index));
  return *this;
}

Result<bool> Statement::step() {
  // A later successful bind clears the connection's message, so a failed
  // bind is described by its code alone.
  if (bind_status_ != SQLITE_OK) return fail(sqlite3_errstr(bind_status_));
  const int status = sqlite3_step(stmt_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  // Anything other than ROW or DONE is an error, described by the connection's current message.
  return fail(sqlite3_errmsg(db_));
}

Result<void> Statement::run() {
  // Starting at true lets the loop run at least once. It stops on a failure or when step returns
  // false.
  Result<bool> stepped = true;
  while (stepped && *stepped) stepped = step();
  // Reset and clear happen after a failure too, so the next run never starts mid-statement or with
  // stale parameters.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  // Clearing the noted bind failure lets the next run bind afresh instead of failing on an old
  // error.
  bind_status_ = SQLITE_OK;
  // The error is returned only after cleanup, so a failed run still leaves the statement reusable.
  if (!stepped) return std::unexpected(stepped.error());
  return {};
}

bool Statement::is_null(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::int64_at(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double Statement::double_at(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::bytes_at(int column) const {
  // The blob is fetched before its length, the order that keeps the pointer valid.
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  // A NULL column and a zero-length blob both read as an empty string.
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void Statement::bytes_into(int column, std::string& out) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  if (data == nullptr || size <= 0) {
    out.clear();
    return;
  }
  // assign keeps out's existing buffer when it is large enough, so repeated reads avoid new
  // allocations.
  out.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace tessarine::sqlite
