// The stored totals answered from index.db.

#include "index_store.h"
#include "index_totals.h"
#include "tessarine/file_index.h"

namespace tessarine {

std::optional<TypeTotals> file_index_totals(std::int64_t floor_bytes) {
  const auto paths = index::index_paths();
  const auto root = index::index_root();
  // Any missing piece (data paths, home folder, an index that opens, stored totals) yields no
  // answer rather than an error.
  if (!paths || !root) return std::nullopt;
  const auto index = index::open_index(*paths, *root);
  if (!index) return std::nullopt;
  // The figures come from the stored totals, not from the rows; `floor_bytes` goes to read_totals
  // as given.
  auto totals = index::read_totals(index->db, floor_bytes);
  if (!totals) return std::nullopt;
  return std::move(*totals);
}

}  // namespace tessarine
