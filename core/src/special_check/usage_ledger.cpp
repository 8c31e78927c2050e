#include "usage_ledger.h"

#include "../platform/linux/entry_status.h"
#include "../platform/linux/inspected_file.h"
#include "../sqlite/statement.h"

namespace tessarine::spc {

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

std::optional<std::string> newest_ledger(const std::string& folder) {
  return newest_numbered(folder, "state");
}

Result<LedgerRows> read_ledger(const std::string& path, const std::string& marker, int busy_ms, bool in_use,
                               const CheckBudget& budget) {
  auto db = open_ledger(path, busy_ms, in_use, budget);
  if (!db) return fail(db.error().message);

  auto rows =
      sqlite::Statement::prepare(*db, "SELECT id, created_at, updated_at, tokens_used, cwd LIKE ?1 FROM threads");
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
    ledger.threads.push_back(std::move(t));
  }
  return ledger;
}

}  // namespace tessarine::spc
