// The totals an index keeps beside its rows: for a size floor, the bytes and
// count of the files at or above it, all together and per type. A build
// writes them in the transaction that writes the rows, so they never
// disagree with the rows of the same file.
//
//   totals(floor_bytes, type_key, bytes, files)
//     type_key NULL: every file of the floor, folders included
//     type_key one of kTypeKeys: the files of that type, folders left out
//
// The table is an addition, not a change of shape: the schema version stays,
// so older builds keep reading an index that has it, and this one reads an
// index without it by its rows.
#pragma once

#include <cstdint>
#include <optional>

#include "../sqlite/connection.h"
#include "tessarine/result.h"
#include "tessarine/type_totals.h"

namespace tessarine::index {

// Part of the schema a build creates.
inline constexpr const char* kCreateTotals =
    "CREATE TABLE totals ("
    " floor_bytes INTEGER NOT NULL,"
    " type_key TEXT,"
    " bytes INTEGER NOT NULL,"
    " files INTEGER NOT NULL);";

// Writes the totals of one floor. REQUIRES: inside the build's transaction.
Result<void> write_totals(const sqlite::Connection& db, std::int64_t floor_bytes,
                          const TypeTotals& totals);

// Takes `removed`, the tallies of rows taken out of the index, off the
// totals of `floor_bytes`, never below zero. An index without totals has
// nothing to change. REQUIRES: inside the transaction that removes the rows.
Result<void> subtract_totals(const sqlite::Connection& db, std::int64_t floor_bytes,
                             const TypeTotals& removed);

// The totals of `floor_bytes`; nullopt when the index has none for it: one
// written before indexes kept totals, or one holding a type key this build
// does not know (the types were classified by other rules).
Result<std::optional<TypeTotals>> read_totals(const sqlite::Connection& db,
                                              std::int64_t floor_bytes);

}  // namespace tessarine::index
