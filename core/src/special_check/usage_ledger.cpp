#include "usage_ledger.h"

#include "../platform/linux/entry_status.h"
#include "../platform/linux/inspected_file.h"
#include "../sqlite/statement.h"

namespace tessarine::spc {
namespace {

// What is wrong with a thread's times, or none when both are whole seconds.
std::optional<std::string> time_fault(const sqlite::Statement& row, const LedgerThread& t) {
  const char* columns[] = {"created_at", "updated_at"};
  const std::int64_t values[] = {t.created_at, t.updated_at};
  for (int i = 0; i < 2; ++i) {
    const std::string type = row.bytes_at(5 + i);
    // The value itself is another program's text: only its kind is told.
    if (type != "integer" && type != "null") return std::string(columns[i]) + ": " + type;
    if (values[i] > kLatestSecondsTime) return std::string(columns[i]) + " " + std::to_string(values[i]);
  }
  return std::nullopt;
}

}  // namespace

LedgerFiles inspect_ledger(const std::string& path) {
  LedgerFiles files;
  // Opened and let go at once: SQLite opens it again by name, but a FIFO or
  // device here would have held that open up for good.
  const auto ledger = platform::open_inspected(path, true);
  if (!ledger) {
    const bool refused = ledger.error().found == platform::FoundKind::refused;
    files.outcome = {.end = refused ? ReadEnd::cannot_open : ReadEnd::not_regular, .refusal = ledger.error(), .error = 0};
    files.offender = path;
    return files;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string side = path + suffix;
    const auto kind = platform::regular_or_absent(side);
    if (!kind) {
      const bool refused = kind.error().found == platform::FoundKind::refused;
      files.outcome = {.end = refused ? ReadEnd::cannot_open : ReadEnd::not_regular, .refusal = kind.error(), .error = 0};
      files.offender = side;
      return files;
    }
    files.in_use = files.in_use || platform::link_status(side).has_value();
  }
  // A rollback ledger holds no side file until its writer writes; its lock
  // says it may be about to.
  files.in_use = files.in_use || platform::locked_by_anyone(ledger->fd.get());
  return files;
}

std::expected<std::optional<std::string>, int> newest_ledger(const std::string& folder) {
  return newest_numbered(folder, "state");
}

Result<LedgerRows> read_ledger(const std::string& path, const std::string& marker, int busy_ms, bool in_use,
                               const CheckBudget& budget) {
  auto db = open_ledger(path, busy_ms, in_use, budget);
  if (!db) return fail(db.error().message);

  auto rows = sqlite::Statement::prepare(
      *db,
      "SELECT id, created_at, updated_at, tokens_used, cwd LIKE ?1, typeof(created_at), typeof(updated_at) FROM threads");
  if (!rows) return fail(rows.error().message);
  rows->bind_text(1, marker);
  LedgerRows ledger{.source = path, .threads = {}};
  for (;;) {
    const auto more = rows->step();
    if (!more) return fail(more.error().message);
    if (!*more) break;
    LedgerThread t;
    rows->bytes_into(0, t.id);
    t.created_at = rows->int64_at(1);
    t.updated_at = rows->int64_at(2);
    t.tokens_used = rows->int64_at(3);
    t.attributed = rows->int64_at(4) != 0;
    if (!ledger.time_fault) ledger.time_fault = time_fault(*rows, t);
    ledger.threads.push_back(std::move(t));
  }
  return ledger;
}

}  // namespace tessarine::spc
