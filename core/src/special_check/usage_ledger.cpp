#include "usage_ledger.h"

#include <charconv>

#include "../platform/linux/dir_reader.h"
#include "../sqlite/connection.h"
#include "../sqlite/statement.h"

namespace tessarine::spc {
namespace {

// N of "state_<N>.sqlite", or none for any other name.
std::optional<std::uint64_t> ledger_number(std::string_view name) {
  constexpr std::string_view prefix = "state_", suffix = ".sqlite";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// A URI so that SQLite takes the path literally and opens it read-only;
// characters that mean something in a URI are escaped.
std::string read_only_uri(const std::string& path) {
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?mode=ro";
}

}  // namespace

std::optional<std::string> newest_ledger(const std::string& folder) {
  platform::DirReader dir(folder, true);
  if (!dir.is_open()) return std::nullopt;
  std::optional<std::uint64_t> best;
  std::string name;
  dir.for_each([&](std::string_view entry, platform::EntryHint) {
    const auto n = ledger_number(entry);
    if (n && (!best || *n > *best)) {
      best = n;
      name = entry;
    }
  });
  if (!best) return std::nullopt;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

Result<LedgerRows> read_ledger(const std::string& path, const std::string& marker, int busy_ms) {
  auto db = sqlite::Connection::open(read_only_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (!db) return fail(db.error().message);
  sqlite3_busy_timeout(db->get(), busy_ms);
  if (auto q = db->exec("PRAGMA query_only = 1"); !q) return fail(q.error().message);

  auto rows = sqlite::Statement::prepare(
      *db,
      "SELECT id, created_at, updated_at, tokens_used, cwd LIKE ?1 FROM threads");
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
