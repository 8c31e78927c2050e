/*
 * Owns one sqlite3 handle, passed on by move, closed by whichever object holds it last. Opening
 * adds SQLITE_OPEN_NOMUTEX and turns on extended result codes.
 */
#include "connection.h"

#include <utility>

namespace tessarine::sqlite {

Result<Connection> Connection::open(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // Without memory SQLite hands back no connection and so no message.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // A failed open may still return a handle that must be closed; closing null does nothing.
    sqlite3_close(db);
    return fail(std::move(message));
  }
  sqlite3_extended_result_codes(db, 1);
  return Connection(db);
}

// The source is left holding null, so its destructor closes nothing.
Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // The handle already held is closed first so it is not leaked.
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
    // The text from sqlite3_exec is preferred; when absent the connection's last message is used.
    std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return fail(std::move(message));
  }
  return {};
}

std::optional<std::int64_t> Connection::file_size() const {
  sqlite3_file* file = nullptr;
  // Gives nullopt when the main database has no open file behind it.
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    return std::nullopt;
  }
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return std::nullopt;
  return size;
}

}  // namespace tessarine::sqlite
