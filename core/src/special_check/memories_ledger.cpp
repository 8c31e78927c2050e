/*
 * Finds the newest memories_<N>.sqlite through the shared numbered-file search, then counts its
 * stage1_outputs rows with one bound query over an inclusive window.
 */
#include "memories_ledger.h"

#include "../sqlite/statement.h"
#include "ledger_file.h"

namespace tessarine::spc {

std::expected<std::optional<std::string>, int> newest_memories_ledger(const std::string& folder) {
  return newest_numbered(folder, "memories");
}

Result<std::int64_t> summaries_written(const std::string& path, std::int64_t since,
                                       std::int64_t until, int busy_ms, bool in_use,
                                       const CheckBudget& budget) {
  auto db = open_ledger(path, busy_ms, in_use, budget);
  if (!db) return fail(db.error().message);
  auto count = sqlite::Statement::prepare(
      *db, "SELECT count(*) FROM stage1_outputs WHERE generated_at >= ?1 AND generated_at <= ?2");
  if (!count) return fail(count.error().message);
  count->bind_int64(1, since);
  count->bind_int64(2, until);
  const auto row = count->step();
  if (!row) return fail(row.error().message);
  // Both bounds are inclusive: with since 100 and until 200, rows stamped 100 and 200 both count.
  // A step that yields no row reads 0.
  return *row ? count->int64_at(0) : 0;
}

}  // namespace tessarine::spc
