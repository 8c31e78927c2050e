/*
 * Finds the newest numbered ledger by listing a folder and reading each name's number. It builds a
 * percent-encoded read-only SQLite URI for the file and opens it query-only. The busy wait is
 * capped by the time left in the budget, and a progress handler interrupts any query once the
 * budget is spent.
 */
#include "ledger_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "../platform/linux/dir_reader.h"

namespace tessarine::spc {
namespace {

// N of "<stem>_<N>.sqlite", or none for any other name.
std::optional<std::uint64_t> ledger_number(std::string_view name, std::string_view stem) {
  // With stem "state": "state_12.sqlite" gives 12, while "state_.sqlite", "state_1a.sqlite" and
  // "states_3.sqlite" give none.
  constexpr std::string_view suffix = ".sqlite";
  if (!name.starts_with(stem) || name.size() <= stem.size() || name[stem.size()] != '_' ||
      !name.ends_with(suffix)) {
    return std::nullopt;
  }
  const std::size_t first = stem.size() + 1;
  // Keeps the length passed to substr from wrapping below zero.
  if (name.size() < first + suffix.size()) return std::nullopt;
  const std::string_view digits = name.substr(first, name.size() - first - suffix.size());
  std::uint64_t n = 0;
  // from_chars refuses a sign and any value above the uint64 range, so both give none.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return n;
}

// '/' is kept literal so the path's separators survive in the URI.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

// Stops a query once the budget is spent: SQLite calls this every few
// thousand steps and ends the statement with SQLITE_INTERRUPT.
int stop_when_spent(void* budget) {
  // A nonzero return makes SQLite interrupt the running statement.
  return static_cast<const CheckBudget*>(budget)->spent() ? 1 : 0;
}

}  // namespace

std::expected<std::optional<std::string>, int> newest_numbered(const std::string& folder,
                                                               std::string_view stem) {
  platform::DirReader dir(folder, true);
  if (!dir.is_open()) return std::unexpected(dir.open_error());
  std::optional<std::uint64_t> best;
  std::string name;
  dir.for_each([&](std::string_view entry, platform::EntryHint) {
    const auto n = ledger_number(entry, stem);
    // Strictly greater, so of "state_7" and "state_07" the first one listed wins.
    if (n && (!best || *n > *best)) {
      best = n;
      name = entry;
    }
  });
  // No matching name is success with no path, not an error.
  if (!best) return std::optional<std::string>();
  // Avoids a doubled slash when `folder` already ends in one.
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string ledger_uri(const std::string& path, bool immutable) {
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : path) {
    if (unreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // For example, a space (0x20) becomes "%20".
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

Result<sqlite::Connection> open_ledger(const std::string& path, int busy_ms, bool in_use,
                                       const CheckBudget& budget) {
  auto db =
      sqlite::Connection::open(ledger_uri(path, !in_use), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (!db) return fail(db.error().message);
  // The wait is the smaller of the two: with busy_ms 400 and 150 ms left, it is 150.
  const auto left = static_cast<int>(budget.left().count());
  sqlite3_busy_timeout(db->get(), std::min(busy_ms, left));
  // Runs the check every 1000 virtual-machine steps. SQLite keeps the budget pointer, so the
  // budget must outlive the connection; the cast is needed because the handler only reads it
  // through spent().
  sqlite3_progress_handler(db->get(), 1000, stop_when_spent, const_cast<CheckBudget*>(&budget));
  // Makes this connection refuse any statement that would change the database.
  if (auto q = db->exec("PRAGMA query_only = 1"); !q) return fail(q.error().message);
  return db;
}

}  // namespace tessarine::spc
