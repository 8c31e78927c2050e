#include "tessarine/fast_report.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "tessarine/classify_type.h"
#include "tessarine/clock.h"
#include "tessarine/local_date.h"
#include "tessarine/text_table.h"

namespace tessarine {
namespace {

// Saturating arithmetic: bogus sizes from an index must not overflow a sum.
std::int64_t add_sizes(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

std::int64_t subtract_clamped(std::int64_t a, std::int64_t b) {
  std::int64_t diff;
  if (__builtin_sub_overflow(a, b, &diff)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return diff;
}

std::uint64_t elapsed_ms_since(std::chrono::steady_clock::time_point start) {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
}

std::vector<TypeSlice> type_distribution(const std::vector<IndexHit>& hits, Lang lang) {
  std::array<TypeSlice, std::size(kTypeKeys)> slices;
  for (const IndexHit& hit : hits) {
    if (hit.content_type && *hit.content_type == "public.folder") continue;
    const std::string_view key = classify_type(hit.path, hit.content_type);
    const auto at = std::find(std::begin(kTypeKeys), std::end(kTypeKeys), key) - std::begin(kTypeKeys);
    TypeSlice& slice = slices[static_cast<std::size_t>(at)];
    slice.bytes = add_sizes(slice.bytes, hit.size);
    ++slice.count;
  }
  std::vector<TypeSlice> out;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    if (slices[i].count == 0) continue;
    slices[i].key = std::string(kTypeKeys[i]);
    slices[i].label = lookup_text(kTypeKeys[i], lang);
    out.push_back(std::move(slices[i]));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const TypeSlice& a, const TypeSlice& b) { return a.bytes > b.bytes; });
  return out;
}

}  // namespace

TopFile file_row(const IndexHit& hit, Lang lang) {
  TopFile row;
  row.path = hit.path;
  row.bytes = hit.size;
  row.type_key = std::string(classify_type(hit.path, hit.content_type));
  row.type_label = lookup_text(row.type_key, lang);
  row.last_used = hit.last_used;
  return row;
}

IndexDigest digest_index_hits(const std::vector<IndexHit>& hits, Lang lang, std::int64_t now) {
  IndexDigest digest;
  digest.types = type_distribution(hits, lang);
  const std::int64_t cutoff = subtract_clamped(now, kForgottenAgeSeconds);
  for (const IndexHit& hit : hits) {
    digest.total_bytes = add_sizes(digest.total_bytes, hit.size);
    if (digest.top.size() < kReportListLength && hit.size >= kTopMinBytes) {
      digest.top.push_back(file_row(hit, lang));
    }
    if (digest.forgotten.size() < kReportListLength && hit.size >= kForgottenMinBytes &&
        hit.last_used && *hit.last_used < cutoff) {
      digest.forgotten.push_back(file_row(hit, lang));
    }
  }
  return digest;
}

bool index_degraded_fast(std::int64_t used_bytes, std::int64_t index_total_bytes) {
  return used_bytes > 20000000000 && index_total_bytes < used_bytes / 20;
}

Result<FastReport> fast_report(const IndexQueryFn& index_query, Lang lang) {
  const auto start = std::chrono::steady_clock::now();
  const std::string path = measured_path();
  const Result<VolumeUsage> usage = volume_usage(path);
  if (!usage) return std::unexpected(usage.error());

  IndexQuery query;
  query.min_bytes = kIndexFloorBytes;
  const Result<std::vector<IndexHit>> hits = index_query(query);
  const IndexDigest digest =
      digest_index_hits(hits ? *hits : std::vector<IndexHit>{}, lang, now_seconds());

  FastReport report;
  report.volume = make_volume_info(*usage, important_capacity(path));
  report.types = digest.types;
  report.top = digest.top;
  report.forgotten = digest.forgotten;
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
  const auto hits = index_query(query);
  if (!hits) return std::unexpected(hits.error());
  std::vector<TopFile> rows;
  rows.reserve(hits->size());
  for (const IndexHit& hit : *hits) rows.push_back(file_row(hit, lang));
  return rows;
}

Result<std::vector<TopFile>> list_forgotten_files(const IndexQueryFn& index_query,
                                                  std::int64_t min_bytes, std::int64_t months,
                                                  std::uint64_t limit, Lang lang,
                                                  std::int64_t now) {
  std::int64_t age;
  if (__builtin_mul_overflow(months, kMonthSeconds, &age)) {
    age = months > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  const std::int64_t cutoff = subtract_clamped(now, age);
  IndexQuery query;
  query.min_bytes = min_bytes;
  const auto hits = index_query(query);
  if (!hits) return std::unexpected(hits.error());
  std::vector<TopFile> rows;
  for (const IndexHit& hit : *hits) {
    if (rows.size() >= limit) break;
    if (hit.last_used && *hit.last_used < cutoff) rows.push_back(file_row(hit, lang));
  }
  return rows;
}

}  // namespace tessarine
