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

IndexDigester::IndexDigester(Lang lang, std::int64_t now)
    : lang_(lang), forgotten_before_(saturating_sub(now, kForgottenAgeSeconds)) {}

void IndexDigester::add(const IndexHit& hit) {
  totals_.add(hit.path, hit.content_type, hit.size);
  add_listed(hit);
}

void IndexDigester::use_totals(TypeTotals totals) { totals_ = std::move(totals); }

bool IndexDigester::add_listed(const IndexHit& hit) {
  if (digest_.top.size() < kReportListLength && hit.size >= kTopMinBytes) {
    digest_.top.push_back(file_row(hit, lang_));
  }
  if (digest_.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes &&
      hit.last_used && *hit.last_used < forgotten_before_) {
    digest_.forgotten.push_back(file_row(hit, lang_));
  }
  // Later hits are no larger: one can join a list only while the list has
  // room and this hit still met its threshold.
  return (digest_.top.size() < kReportListLength && hit.size >= kTopMinBytes) ||
         (digest_.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes);
}

IndexDigest IndexDigester::finish() && {
  digest_.total_bytes = totals_.all().bytes;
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
  std::stable_sort(digest_.types.begin(), digest_.types.end(),
                   [](const TypeSlice& a, const TypeSlice& b) { return a.bytes > b.bytes; });
  return std::move(digest_);
}

IndexDigest digest_index(const IndexQueryFn& index_query, const IndexQuery& query, Lang lang,
                         std::int64_t now) {
  IndexDigester digester(lang, now);
  const auto answered = index_query(query, [&digester](IndexHit& hit) {
    digester.add(hit);
    return true;
  });
  if (!answered) return IndexDigester(lang, now).finish();
  return std::move(digester).finish();
}

bool index_degraded_fast(std::int64_t used_bytes, std::int64_t index_total_bytes) {
  return used_bytes > 20000000000 && index_total_bytes < used_bytes / 20;
}

IndexDigest digest_fast(const IndexQueryFn& index_query, const IndexTotalsFn& index_totals,
                        Lang lang, std::int64_t now) {
  std::optional<TypeTotals> totals;
  if (index_totals) totals = index_totals(kReportFloorBytes);
  // No totals: an index written before indexes kept them. Its rows still
  // give the right answer, only slower, so they are read rather than the
  // index rebuilt, which would make the first report after an upgrade walk
  // the whole home folder; the next refresh writes the totals.
  if (!totals) {
    IndexQuery query;
    query.min_bytes = kReportFloorBytes;
    return digest_index(index_query, query, lang, now);
  }
  IndexDigester digester(lang, now);
  digester.use_totals(std::move(*totals));
  // The lists take only files of the smaller of their two thresholds, and
  // the query ends as soon as both lists are settled.
  IndexQuery query;
  query.min_bytes = std::min(kTopMinBytes, kForgottenMinBytes);
  const auto answered =
      index_query(query, [&digester](IndexHit& hit) { return digester.add_listed(hit); });
  if (!answered) return IndexDigester(lang, now).finish();
  return std::move(digester).finish();
}

Result<FastReport> fast_report(const IndexQueryFn& index_query, Lang lang,
                               const IndexTotalsFn& index_totals) {
  const auto start = std::chrono::steady_clock::now();
  const std::string path = measured_path();
  const Result<VolumeUsage> usage = volume_usage(path);
  if (!usage) return std::unexpected(usage.error());

  IndexDigest digest = digest_fast(index_query, index_totals, lang, now_seconds());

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

Result<std::vector<TopFile>> list_large_files(const IndexQueryFn& index_query,
                                              std::int64_t min_bytes, std::uint64_t limit,
                                              Lang lang) {
  IndexQuery query;
  query.min_bytes = min_bytes;
  query.limit = limit;
  std::vector<TopFile> rows;
  const auto answered = index_query(query, [&](IndexHit& hit) {
    rows.push_back(file_row(hit, lang));
    return true;
  });
  if (!answered) return std::unexpected(answered.error());
  return rows;
}

Result<std::vector<TopFile>> list_forgotten_files(const IndexQueryFn& index_query,
                                                  std::int64_t min_bytes, std::int64_t months,
                                                  std::uint64_t limit, Lang lang,
                                                  std::int64_t now) {
  const std::int64_t cutoff = saturating_sub(now, saturating_mul(months, kMonthSeconds));
  IndexQuery query;
  query.min_bytes = min_bytes;
  std::vector<TopFile> rows;
  const auto answered = index_query(query, [&](IndexHit& hit) {
    if (rows.size() >= limit) return false;
    if (hit.last_used && *hit.last_used < cutoff) rows.push_back(file_row(hit, lang));
    return rows.size() < limit;
  });
  if (!answered) return std::unexpected(answered.error());
  return rows;
}

}  // namespace tessarine
