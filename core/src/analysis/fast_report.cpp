/*
 * Builds the quick report from the file index alone: volume figures, the type distribution and two
 * lists, the largest files and those long unused. IndexDigester takes hits one at a time. Its add
 * tallies each hit into a TypeTotals and fills the lists, while add_listed starts from totals the
 * index kept and only corrects them for rows the check finds changed. digest_fast uses add_listed
 * when the index has totals for kReportFloorBytes and falls back to digest_index otherwise. finish
 * comes last, on an rvalue, and turns the tallies into type slices ordered by size.
 */
#include "tessarine/fast_report.h"

#include <algorithm>
#include <chrono>

#include "../numbers/saturating.h"
#include "tessarine/classify_type.h"
#include "tessarine/clock.h"
#include "tessarine/local_date.h"
#include "tessarine/string_table.h"

namespace tessarine {

TopFile file_row(const IndexHit& hit, Lang lang) {
  TopFile row;
  row.path = hit.path;
  row.bytes = hit.size;
  row.type_key = std::string(classify_type(hit.path, hit.content_type));
  row.type_label = lookup_text(row.type_key, lang);
  row.last_used = hit.last_used;
  return row;
}

// saturating_sub keeps a small or negative `now` from overflowing when the age is taken off it.
IndexDigester::IndexDigester(Lang lang, std::int64_t now, RowCheckFn check)
    : lang_(lang),
      forgotten_before_(saturating_sub(now, kForgottenAgeSeconds)),
      check_(std::move(check)) {}

// Mirrors the two conditions in list exactly, so the row check runs only for a hit that could join
// a list.
bool IndexDigester::wanted(const IndexHit& hit) const {
  return (digest_.top.size() < kReportListLength && hit.size >= kTopMinBytes) ||
         (digest_.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes &&
          hit.last_used && *hit.last_used < forgotten_before_);
}

void IndexDigester::list(const IndexHit& hit) {
  if (digest_.top.size() < kReportListLength && hit.size >= kTopMinBytes) {
    digest_.top.push_back(file_row(hit, lang_));
  }
  if (digest_.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes &&
      hit.last_used && *hit.last_used < forgotten_before_) {
    digest_.forgotten.push_back(file_row(hit, lang_));
  }
}

void IndexDigester::add(const IndexHit& hit) {
  // Without a check, or for a hit no list would take, the index row is tallied and listed as it
  // stands.
  if (!check_ || !wanted(hit)) {
    totals_.add(hit.path, hit.content_type, hit.size);
    list(hit);
    return;
  }
  IndexHit found = hit;
  // The check may rewrite `found`, and returns false when the row no longer holds; such a hit is
  // neither tallied nor listed.
  if (!check_(found)) return;
  // Tallied as found, and like every hit only from the report's floor up.
  if (found.size >= kReportFloorBytes) totals_.add(found.path, found.content_type, found.size);
  list(found);
}

void IndexDigester::use_totals(TypeTotals totals) { totals_ = std::move(totals); }

// Returns whether the query should go on; the totals were already kept by the index, so only
// checked rows that differ touch them.
bool IndexDigester::add_listed(const IndexHit& hit) {
  if (check_ && wanted(hit)) {
    IndexHit found = hit;
    const bool there = check_(found);
    // The kept totals counted the row as the index has it.
    if (!there || found.size != hit.size) {
      // E.g. the index says 5 GB and the check finds 3 GB: 5 GB are taken back and 3 GB added. A
      // file gone, or shrunk below the floor, is only taken back.
      totals_.remove(hit.path, hit.content_type, hit.size);
      if (there && found.size >= kReportFloorBytes) {
        totals_.add(found.path, found.content_type, found.size);
      }
    }
    if (there) list(found);
  } else {
    list(hit);
  }
  // Later hits are no larger in the index: one can join a list only while
  // the list has room and this hit still met its threshold.
  return (digest_.top.size() < kReportListLength && hit.size >= kTopMinBytes) ||
         (digest_.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes);
}

IndexDigest IndexDigester::finish() && {
  digest_.total_bytes = totals_.all().bytes;
  // The index yields hits largest first, but checked sizes may differ from the index's, so the
  // lists are re-sorted only when a check ran.
  if (check_) {
    sort_rows_by_size(digest_.top);
    sort_rows_by_size(digest_.forgotten);
  }
  // per_type follows kTypeKeys, so index i names its key; types with no files get no slice.
  for (std::size_t i = 0; i < totals_.per_type().size(); ++i) {
    const TypeTally& tally = totals_.per_type()[i];
    if (tally.count == 0) continue;
    TypeSlice slice;
    slice.key = std::string(kTypeKeys[i]);
    slice.label = lookup_text(kTypeKeys[i], lang_);
    slice.bytes = tally.bytes;
    slice.count = tally.count;
    digest_.types.push_back(std::move(slice));
  }
  // Stable, so types of equal bytes keep the kTypeKeys order.
  std::stable_sort(digest_.types.begin(), digest_.types.end(),
                   [](const TypeSlice& a, const TypeSlice& b) { return a.bytes > b.bytes; });
  return std::move(digest_);
}

IndexDigest digest_index(const IndexQueryFn& index_query, const IndexQuery& query, Lang lang,
                         std::int64_t now, const RowCheckFn& row_check) {
  IndexDigester digester(lang, now, row_check);
  const auto answered = index_query(query, [&digester](IndexHit& hit) {
    digester.add(hit);
    return true;
  });
  // A failed query gives the result of a fresh digester, with no types, empty lists and zero total
  // bytes, rather than partial figures.
  if (!answered) return IndexDigester(lang, now).finish();
  return std::move(digester).finish();
}

bool index_degraded_fast(std::int64_t used_bytes, std::int64_t index_total_bytes) {
  // E.g. 100 GB used with 4 GB in the index: over 20 GB and under the 5 GB twentieth, so degraded.
  return used_bytes > 20000000000 && index_total_bytes < used_bytes / 20;
}

IndexDigest digest_fast(const IndexQueryFn& index_query, const IndexTotalsFn& index_totals,
                        Lang lang, std::int64_t now, const RowCheckFn& row_check) {
  std::optional<TypeTotals> totals;
  if (index_totals) totals = index_totals(kReportFloorBytes);
  // No totals: an index written before indexes kept them. Its rows still
  // give the right answer, only slower, so they are read rather than the
  // index rebuilt, which would make the first report after an upgrade walk
  // the whole home folder; the next refresh writes the totals.
  if (!totals) {
    IndexQuery query;
    query.min_bytes = kReportFloorBytes;
    return digest_index(index_query, query, lang, now, row_check);
  }
  IndexDigester digester(lang, now, row_check);
  digester.use_totals(std::move(*totals));
  // The lists take only files of the smaller of their two thresholds, and
  // the query ends as soon as both lists are settled.
  IndexQuery query;
  // Hits below this floor can join neither list, and add_listed returning false ends the query
  // early.
  query.min_bytes = std::min(kTopMinBytes, kForgottenMinBytes);
  const auto answered =
      index_query(query, [&digester](IndexHit& hit) { return digester.add_listed(hit); });
  if (!answered) return IndexDigester(lang, now).finish();
  return std::move(digester).finish();
}

Result<FastReport> fast_report(const IndexQueryFn& index_query, Lang lang,
                               const IndexTotalsFn& index_totals, const RowCheckFn& row_check) {
  const auto start = std::chrono::steady_clock::now();
  const std::string path = measured_path();
  const Result<VolumeUsage> usage = volume_usage(path);
  if (!usage) return std::unexpected(usage.error());

  // Runs only once the volume could be measured; a statfs failure returns before the index is
  // read.
  IndexDigest digest = digest_fast(index_query, index_totals, lang, now_seconds(), row_check);

  FastReport report;
  report.volume = make_volume_info(*usage, important_capacity(path));
  report.types = std::move(digest.types);
  report.top = std::move(digest.top);
  report.forgotten = std::move(digest.forgotten);
  report.index_degraded = index_degraded_fast(report.volume.used_bytes, digest.total_bytes);
  report.lang = std::string(lang_code(lang));
  report.elapsed_ms = elapsed_ms_since(start);
  return report;
}

void sort_rows_by_size(std::vector<TopFile>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TopFile& a, const TopFile& b) { return a.bytes > b.bytes; });
}

Result<std::vector<TopFile>> list_large_files(const IndexQueryFn& index_query,
                                              std::int64_t min_bytes, std::uint64_t limit,
                                              Lang lang, const RowCheckFn& row_check) {
  IndexQuery query;
  query.min_bytes = min_bytes;
  query.limit = limit;
  std::vector<TopFile> rows;
  const auto answered = checked_index(index_query, row_check)(query, [&](IndexHit& hit) {
    rows.push_back(file_row(hit, lang));
    return true;
  });
  if (!answered) return std::unexpected(answered.error());
  // Rows the check touched may have new sizes, so they are put back in size order.
  if (row_check) sort_rows_by_size(rows);
  return rows;
}

Result<std::vector<TopFile>> list_forgotten_files(const IndexQueryFn& index_query,
                                                  std::int64_t min_bytes, std::int64_t months,
                                                  std::uint64_t limit, Lang lang, std::int64_t now,
                                                  const RowCheckFn& row_check) {
  // E.g. 6 months: the cutoff is now minus six kMonthSeconds, both steps saturating instead of
  // wrapping.
  const std::int64_t cutoff = saturating_sub(now, saturating_mul(months, kMonthSeconds));
  const auto forgotten = [cutoff](const IndexHit& hit) {
    return hit.last_used && *hit.last_used < cutoff;
  };
  IndexQuery query;
  query.min_bytes = min_bytes;
  std::vector<TopFile> rows;
  const auto answered = index_query(query, [&](IndexHit& hit) {
    // Returning false ends the query; with a limit of 0 the first hit already stops it and no row
    // is kept.
    if (rows.size() >= limit) return false;
    // Only a row the index calls forgotten is checked, and kept only when
    // it still is, as found.
    if (forgotten(hit) && hit_still_holds(row_check, hit, min_bytes) && forgotten(hit)) {
      rows.push_back(file_row(hit, lang));
    }
    return rows.size() < limit;
  });
  if (!answered) return std::unexpected(answered.error());
  if (row_check) sort_rows_by_size(rows);
  return rows;
}

}  // namespace tessarine
