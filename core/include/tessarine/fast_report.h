// The fast answer to "where did my space go": volume figures plus what one
// index query tells, without walking a single folder. Also the two index
// lists behind the large-files and forgotten-files tools.
#pragma once

#include <cstdint>
#include <vector>

#include "tessarine/file_index.h"
#include "tessarine/index_query.h"
#include "tessarine/lang.h"
#include "tessarine/records.h"
#include "tessarine/result.h"
#include "tessarine/type_totals.h"
#include "tessarine/volume.h"

namespace tessarine {

inline constexpr std::int64_t kTopMinBytes = 209715200;         // 200 MiB
inline constexpr std::int64_t kForgottenMinBytes = 104857600;   // 100 MiB
inline constexpr std::int64_t kForgottenAgeSeconds = 15552000;  // 180 days
inline constexpr std::int64_t kMonthSeconds = 2592000;          // 30 days
inline constexpr std::size_t kReportListLength = 10;
// The file lists asked for on their own (the engine's `forgotten`, the MCP
// tools): how many rows, and how many months unused count as forgotten.
inline constexpr std::uint64_t kFileListLength = 50;
inline constexpr std::int64_t kForgottenMonths = 6;

// One file row from an index hit, its type and labels in `lang`.
TopFile file_row(const IndexHit& hit, Lang lang);

// What a report takes from the index hits (largest first): the type
// distribution, the largest and the forgotten files, and the total size.
struct IndexDigest {
  std::vector<TypeSlice> types;
  std::vector<TopFile> top;
  std::vector<TopFile> forgotten;
  std::int64_t total_bytes = 0;
};

// Builds the digest one hit at a time, as a query visits them. With a row
// check, a hit about to be listed is checked first: one found gone is not
// listed and leaves the tallies, one whose size changed is tallied and
// listed with the size found (listed only if it still meets the list's
// threshold), and the lists are sorted again by size at the end. Only hits
// that a list could take are checked, so the checks stay as few as the rows
// listed plus those found gone.
class IndexDigester {
 public:
  IndexDigester(Lang lang, std::int64_t now, RowCheckFn check = {});
  // Tallies the hit and lists it where it belongs.
  void add(const IndexHit& hit);
  // Takes the tallies from elsewhere (the totals an index keeps), in place
  // of tallying hits; the lists then come from add_listed.
  void use_totals(TypeTotals totals);
  // Lists the hit where it belongs, tallying nothing unless the check finds
  // it changed. Returns false once no later hit of the query (none larger)
  // can join either list.
  bool add_listed(const IndexHit& hit);
  IndexDigest finish() &&;

 private:
  // True when a list has room for the hit as the index has it.
  bool wanted(const IndexHit& hit) const;
  void list(const IndexHit& hit);

  Lang lang_;
  std::int64_t forgotten_before_;
  RowCheckFn check_;
  TypeTotals totals_;
  IndexDigest digest_;
};

// The digest of the hits of one query; a failed query digests to nothing.
IndexDigest digest_index(const IndexQueryFn& index_query, const IndexQuery& query, Lang lang,
                         std::int64_t now, const RowCheckFn& row_check = {});

// The fast rule: the index looks incomplete when more than 20 GB are used
// and the index accounts for less than a twentieth of that.
bool index_degraded_fast(std::int64_t used_bytes, std::int64_t index_total_bytes);

// The report's digest: from the totals the index keeps, when it keeps them
// for the report's floor, and the few hits the lists need; else from every
// hit of the floor. The same digest either way.
IndexDigest digest_fast(const IndexQueryFn& index_query, const IndexTotalsFn& index_totals,
                        Lang lang, std::int64_t now, const RowCheckFn& row_check = {});

// The report itself. Fails only when the volume cannot be measured; a failed
// index query gives empty lists. Without `index_totals` every hit of the
// floor is read; with `row_check` the listed rows are checked as the digest
// says.
Result<FastReport> fast_report(const IndexQueryFn& index_query, Lang lang,
                               const IndexTotalsFn& index_totals = {},
                               const RowCheckFn& row_check = {});

// Every indexed file of at least `min_bytes`, largest first, at most `limit`
// (0: all). With `row_check`, each row is checked before it is kept: rows
// whose file is gone or now smaller than `min_bytes` give way to later ones.
Result<std::vector<TopFile>> list_large_files(const IndexQueryFn& index_query,
                                              std::int64_t min_bytes, std::uint64_t limit,
                                              Lang lang, const RowCheckFn& row_check = {});

// Indexed files of at least `min_bytes` last used more than `months` x 30
// days ago, largest first, at most `limit` (0: none at all). `now` is seconds
// since 1970. With `row_check`, each row that qualifies by the index is
// checked and kept only if it still qualifies as found.
Result<std::vector<TopFile>> list_forgotten_files(const IndexQueryFn& index_query,
                                                  std::int64_t min_bytes, std::int64_t months,
                                                  std::uint64_t limit, Lang lang, std::int64_t now,
                                                  const RowCheckFn& row_check = {});

// Rows sorted by size, largest first, equal sizes keeping their order: what
// a list built from checked rows needs, since a size found may differ from
// the one the index ordered by.
void sort_rows_by_size(std::vector<TopFile>& rows);

}  // namespace tessarine
