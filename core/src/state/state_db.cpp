#include "tessarine/state_db.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "../platform/linux/set_aside.h"
#include "../sqlite/connection.h"
#include "../sqlite/statement.h"
#include "tessarine/data_dir.h"

namespace tessarine {
namespace {

constexpr const char* kStateSchema =
    "CREATE TABLE IF NOT EXISTS cache ("
    "key TEXT PRIMARY KEY, json TEXT NOT NULL, ts INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS learned_zones ("
    "path TEXT PRIMARY KEY, bytes INTEGER NOT NULL, ts INTEGER NOT NULL,"
    " hits INTEGER NOT NULL DEFAULT 1);";

constexpr const char* kJournalSchema =
    "CREATE TABLE IF NOT EXISTS deletions ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, bytes INTEGER NOT NULL,"
    " rule TEXT, method TEXT NOT NULL, ts INTEGER NOT NULL);";

constexpr const char* kJunkDirsSchema =
    "CREATE TABLE IF NOT EXISTS junk_dirs ("
    "rule TEXT NOT NULL, path TEXT NOT NULL, ts INTEGER NOT NULL, PRIMARY KEY (rule, path));";

constexpr std::chrono::milliseconds kBusyTimeout{5000};

// The busy timeout: a statement that finds the file locked tries again until
// kBusyTimeout has passed since its first try, then fails with SQLITE_BUSY.
// SQLite's own timeout handler (sqlite3_busy_timeout) backs off to 100 ms
// between tries; when several processes write at once, those still on their
// short first tries take the lock each time it comes free, and one that has
// backed off can starve for the whole timeout. Trying every 2 ms keeps every
// waiter's chance even. A busy wait never leaves the thread that owns the
// connection, so one start time per thread is enough.
int wait_for_lock(void*, int tries_so_far) {
  thread_local std::chrono::steady_clock::time_point started;
  const auto now = std::chrono::steady_clock::now();
  if (tries_so_far == 0) started = now;
  if (now - started >= kBusyTimeout) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return 1;
}

// A file SQLite cannot read as a database (garbage, cut short) fails every
// statement for good: the journal would silently end.
bool damaged(const sqlite::Connection& db) {
  const int code = sqlite3_extended_errcode(db.get()) & 0xFF;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

struct Opened {
  Result<sqlite::Connection> connection;
  bool damaged = false;
};

// The file, busy timeout and schema, in that order.
Opened open_file(const std::string& path, const char* schema) {
  auto db =
      sqlite::Connection::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
  if (!db) return {std::unexpected(db.error())};
  sqlite3_busy_handler(db->get(), wait_for_lock, nullptr);
  if (auto made = db->exec(schema); !made) return {std::unexpected(made.error()), damaged(*db)};
  return {std::move(db)};
}

// Opening in the fixed order: data folder, file, busy timeout, schema. The
// connection is handed out only once the schema is in place.
Result<sqlite3*> open_connection(const char* schema) {
  // Always absolute: sqlite never sees a name beginning with "file:" (see
  // below).
  const auto dir = ensure_data_dir();
  if (!dir) return fail(dir.error().message);

  // URI names are allowed, yet a name is only read as a URI when it begins
  // with "file:". An absolute path never does, so a folder name with "?",
  // "#" or "%" in it stays a plain file name.
  const std::string path = *dir + "/cache.db";
  Opened opened = open_file(path, schema);
  if (opened.damaged) {
    // Kept beside it, never deleted: it may be worth a look, and the next
    // run starts a new file instead of failing on this one for ever.
    opened.connection = std::unexpected(Error{});
    const auto still_damaged = [&] { return open_file(path, schema).damaged; };
    const auto aside =
        platform::set_aside_file(path, ".damaged", {"-journal", "-wal", "-shm"}, still_damaged);
    if (!aside) return std::unexpected(aside.error());
    opened = open_file(path, schema);
  }
  if (!opened.connection) return std::unexpected(opened.connection.error());
  return opened.connection->release();
}

Result<void> run(sqlite3* db, std::string_view sql, auto&& bind) {
  auto statement = sqlite::Statement::prepare(db, sql);
  if (!statement) return std::unexpected(statement.error());
  bind(*statement);
  return statement->run();
}

// The first column of every row as text; a failure anywhere counts as no rows,
// so callers never act on half a list.
std::vector<std::string> read_texts(sqlite3* db, std::string_view sql, auto&& bind) {
  auto statement = sqlite::Statement::prepare(db, sql);
  if (!statement) return {};
  bind(*statement);
  std::vector<std::string> texts;
  for (;;) {
    const auto row = statement->step();
    if (!row) return {};
    if (!*row) return texts;
    texts.push_back(statement->bytes_at(0));
  }
}

// The first column of the first row as an integer; 0 without a row or on
// failure.
std::int64_t read_integer(sqlite3* db, std::string_view sql) {
  auto statement = sqlite::Statement::prepare(db, sql);
  if (!statement) return 0;
  const auto row = statement->step();
  return row && *row ? statement->int64_at(0) : 0;
}

constexpr auto kNoParameters = [](sqlite::Statement&) {};

}  // namespace

void StateDb::Close::operator()(sqlite3* db) const { sqlite3_close(db); }

Result<void> StateDb::bump_junk_tick(std::int64_t now) {
  return run(db_.get(),
             "INSERT INTO cache(key, json, ts) VALUES ('junk_tick', '1', ?1)\n"
             "ON CONFLICT(key) DO UPDATE SET json = CAST(CAST(json AS INTEGER) + 1 AS TEXT), "
             "ts = ?1",
             [&](sqlite::Statement& s) { s.bind_int64(1, now); });
}

std::int64_t StateDb::junk_tick() {
  return read_integer(db_.get(), "SELECT CAST(json AS INTEGER) FROM cache WHERE key = 'junk_tick'");
}

Result<void> StateDb::ensure_junk_dirs_table() {
  return run(db_.get(), kJunkDirsSchema, kNoParameters);
}

std::vector<std::string> StateDb::junk_dirs(std::string_view rule) {
  return read_texts(db_.get(), "SELECT path FROM junk_dirs WHERE rule = ?1",
                    [&](sqlite::Statement& s) { s.bind_text(1, rule); });
}

Result<void> StateDb::clear_junk_dirs(std::string_view rule) {
  return run(db_.get(), "DELETE FROM junk_dirs WHERE rule = ?1",
             [&](sqlite::Statement& s) { s.bind_text(1, rule); });
}

Result<void> StateDb::put_junk_dir(std::string_view rule, std::string_view path, std::int64_t now) {
  return run(
      db_.get(), "INSERT OR REPLACE INTO junk_dirs(rule, path, ts) VALUES (?1, ?2, ?3)",
      [&](sqlite::Statement& s) { s.bind_text(1, rule).bind_text(2, path).bind_int64(3, now); });
}

Result<void> StateDb::replace_junk_dirs(std::string_view rule,
                                        const std::vector<std::string>& paths, std::int64_t now) {
  // IMMEDIATE takes the write lock at once (waiting as any statement does),
  // so two overlapping rewrites follow each other instead of interleaving.
  if (auto begun = run(db_.get(), "BEGIN IMMEDIATE", kNoParameters); !begun) return begun;
  Result<void> done = clear_junk_dirs(rule);
  for (std::size_t i = 0; done && i < paths.size(); ++i) done = put_junk_dir(rule, paths[i], now);
  if (done) done = run(db_.get(), "COMMIT", kNoParameters);
  if (!done) (void)run(db_.get(), "ROLLBACK", kNoParameters);
  return done;
}

std::vector<std::string> StateDb::learned_zones() {
  return read_texts(db_.get(), "SELECT path FROM learned_zones", kNoParameters);
}

Result<void> StateDb::forget_zone(std::string_view path) {
  return run(db_.get(), "DELETE FROM learned_zones WHERE path = ?1",
             [&](sqlite::Statement& s) { s.bind_text(1, path); });
}

Result<void> StateDb::remember_zone(std::string_view path, std::int64_t bytes, std::int64_t now) {
  return run(
      db_.get(),
      "INSERT INTO learned_zones(path, bytes, ts, hits) VALUES (?1, ?2, ?3, 1)\n"
      "ON CONFLICT(path) DO UPDATE SET bytes = ?2, ts = ?3, hits = hits + 1",
      [&](sqlite::Statement& s) { s.bind_text(1, path).bind_int64(2, bytes).bind_int64(3, now); });
}

Result<void> StateDb::journal_deletion(std::string_view path, std::int64_t bytes,
                                       std::optional<std::string_view> rule, std::int64_t now) {
  return run(db_.get(),
             "INSERT INTO deletions(path, bytes, rule, method, ts) "
             "VALUES (?1, ?2, ?3, 'trash', ?4)",
             [&](sqlite::Statement& s) {
               s.bind_text(1, path).bind_int64(2, bytes).bind_int64(4, now);
               if (rule) {
                 s.bind_text(3, *rule);
               } else {
                 s.bind_null(3);
               }
             });
}

std::int64_t StateDb::freed_total() {
  return read_integer(db_.get(), "SELECT COALESCE(SUM(bytes), 0) FROM deletions");
}

Result<StateDb> open_state_db() {
  auto db = open_connection(kStateSchema);
  if (!db) return std::unexpected(db.error());
  return StateDb(*db);
}

Result<StateDb> open_deletion_journal() {
  auto db = open_connection(kJournalSchema);
  if (!db) return std::unexpected(db.error());
  return StateDb(*db);
}

}  // namespace tessarine
