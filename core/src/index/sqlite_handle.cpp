/*
 * Wraps a SQLite connection and a prepared statement as move-only owners that close or finalize
 * their handles on destruction and report failures as Result values carrying SQLite's message. A
 * Statement is prepared from a Connection and keeps its raw handle, so the Connection must stay
 * open while the Statement is used. Bind calls keep only the first failing status, and the next
 * step reports it. run steps once, then resets the statement and clears its bindings so it can be
 * used again.
 */
#include "sqlite_handle.h"

#include <utility>

namespace tessarine::index {

Result<Connection> Connection::open(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  // SQLITE_OPEN_NOMUTEX is added to whatever flags the caller passes.
  if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // Without memory SQLite hands back no connection and so no message.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed; closing a null handle does nothing.
    sqlite3_close(db);
    return fail(std::move(message));
  }
  // Extended result codes make the statuses noted by binds and steps carry the detailed codes.
  sqlite3_extended_result_codes(db, 1);
  return Connection(db);
}

// The moved-from connection is left null, so its destructor closes nothing.
Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // The current handle is closed before the other one is taken; on a moved-from object it is
    // null and the close does nothing.
    sqlite3_close(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

// Statements are finalized where they are used, so closing always succeeds.
Connection::~Connection() {
  sqlite3_close(db_);
}

Result<void> Connection::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // sqlite3_exec allocates the message it reports, so it is copied and then freed; when there is
    // none, the connection's last error is used.
    std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return fail(std::move(message));
  }
  return {};
}

std::optional<std::int64_t> Connection::file_size() const {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    return std::nullopt;
  }
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return std::nullopt;
  return size;
}

Result<Statement> Statement::prepare(const Connection& db, std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  // The length is passed, so sql need not end in a null; only the first statement in sql is
  // compiled and the rest is ignored.
  if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    return fail(sqlite3_errmsg(db.get()));
  }
  return Statement(db.get(), stmt);
}

// The moved-from statement keeps db_ but loses stmt_, so finalizing it does nothing.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      bind_status_(other.bind_status_) {}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

void Statement::note(int status) {
  // Keeps the first failing status: later binds neither hide it nor clear it.
  if (bind_status_ == SQLITE_OK) bind_status_ = status;
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
  // A zero-length blob is still a blob, never NULL.
  note(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                           SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind_text(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after the call; the
  // same holds for bind_blob.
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
  // A recorded bind failure ends the step before sqlite3_step runs, using the code's generic text.
  // Only run clears that status, so step keeps failing until then.
  if (bind_status_ != SQLITE_OK) return fail(sqlite3_errstr(bind_status_));
  const int status = sqlite3_step(stmt_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  // Any status other than a row or done is an error, described by the connection's current
  // message.
  return fail(sqlite3_errmsg(db_));
}

Result<void> Statement::run() {
  const auto stepped = step();
  // Resets and clears even after a failure, so the statement and its bind status are ready for the
  // next parameters whatever happened.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  bind_status_ = SQLITE_OK;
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
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  // The pointer is fetched before the size, as SQLite's conversion rules ask. NULL and empty
  // values both give an empty string, and text columns are read as their raw bytes.
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Same rules as bytes_at; assign reuses the capacity out already has.
void Statement::bytes_into(int column, std::string& out) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  if (data == nullptr || size <= 0) {
    out.clear();
    return;
  }
  out.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace tessarine::index
