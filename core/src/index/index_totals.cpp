/*
 * Keeps the totals table's tallies in step with the files table. write_totals inserts one row for
 * all files and one per type that has files, subtract_totals takes removed rows off those same
 * rows, never below zero, and read_totals rebuilds a TypeTotals from them. Rows are keyed by
 * floor_bytes and type_key, with a NULL type_key for the all-files tally. An index without the
 * table is accepted: subtracting does nothing and reading gives nullopt.
 */
#include "index_totals.h"

#include <iterator>

#include "../sqlite/statement.h"
#include "tessarine/classify_type.h"

namespace tessarine::index {
namespace {

// A step that finds a row gives true, so the result says whether the table exists.
Result<bool> has_totals_table(const sqlite::Connection& db) {
  auto table = sqlite::Statement::prepare(
      db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'totals'");
  if (!table) return std::unexpected(table.error());
  return table->step();
}

// Runs `statement` once for the tally of all files and once for each type
// that has files, bound as (?1 floor, ?2 type key or NULL, ?3 bytes, ?4 files).
Result<void> run_per_tally(sqlite::Statement& statement, std::int64_t floor_bytes,
                           const TypeTotals& totals) {
  const auto run = [&](std::optional<std::string_view> key, const TypeTally& tally) {
    statement.bind_int64(1, floor_bytes)
        .bind_int64(3, tally.bytes)
        .bind_int64(4, static_cast<std::int64_t>(tally.count));
    // A NULL key marks the all-files tally; the UPDATE compares with IS so that NULL matches the
    // NULL row, where = would match nothing.
    key ? statement.bind_text(2, *key) : statement.bind_null(2);
    return statement.run();
  };
  if (auto done = run(std::nullopt, totals.all()); !done) return done;
  for (std::size_t i = 0; i < std::size(kTypeKeys); ++i) {
    // Types with no files are skipped, so they get no row written and none updated.
    if (totals.per_type()[i].count == 0) continue;
    if (auto done = run(kTypeKeys[i], totals.per_type()[i]); !done) return done;
  }
  return {};
}

}  // namespace

Result<void> write_totals(const sqlite::Connection& db, std::int64_t floor_bytes,
                          const TypeTotals& totals) {
  auto insert = sqlite::Statement::prepare(
      db, "INSERT INTO totals(floor_bytes, type_key, bytes, files) VALUES (?1, ?2, ?3, ?4)");
  if (!insert) return std::unexpected(insert.error());
  return run_per_tally(*insert, floor_bytes, totals);
}

Result<void> subtract_totals(const sqlite::Connection& db, std::int64_t floor_bytes,
                             const TypeTotals& removed) {
  const auto has_table = has_totals_table(db);
  if (!has_table) return std::unexpected(has_table.error());
  if (!*has_table) return {};
  auto update = sqlite::Statement::prepare(
      db,
      "UPDATE totals SET bytes = max(bytes - ?3, 0), files = max(files - ?4, 0)"
      " WHERE floor_bytes = ?1 AND type_key IS ?2");
  if (!update) return std::unexpected(update.error());
  // With no removed files, no row needs changing.
  if (removed.all().count == 0) return {};
  return run_per_tally(*update, floor_bytes, removed);
}

Result<std::optional<TypeTotals>> read_totals(const sqlite::Connection& db,
                                              std::int64_t floor_bytes) {
  const auto has_table = has_totals_table(db);
  if (!has_table) return std::unexpected(has_table.error());
  if (!*has_table) return std::nullopt;
  auto select = sqlite::Statement::prepare(
      db, "SELECT type_key, bytes, files FROM totals WHERE floor_bytes = ?1");
  if (!select) return std::unexpected(select.error());
  select->bind_int64(1, floor_bytes);
  TypeTotals totals;
  bool has_all = false;
  for (;;) {
    const auto row = select->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
    const TypeTally tally{select->int64_at(1), static_cast<std::uint64_t>(select->int64_at(2))};
    if (select->is_null(0)) {
      totals.set_all(tally);
      has_all = true;
    } else if (!totals.set_type(select->bytes_at(0), tally)) {
      // A type key TypeTotals does not accept makes the stored figures unusable, so none are given
      // rather than partial ones.
      return std::nullopt;
    }
  }
  // Without the all-files row the totals are incomplete, so none are given.
  if (!has_all) return std::nullopt;
  return totals;
}

}  // namespace tessarine::index
