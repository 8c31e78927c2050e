#include "tessarine/full_report.h"

#include <chrono>
#include <memory>

#include "../fs/known_sizes.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/folder_hoards.h"
#include "tessarine/junk_inventory.h"
#include "tessarine/state_db.h"
#include "tessarine/string_table.h"
#include "tessarine/volume.h"

namespace tessarine {
namespace {

// The report's own messages before the walks; the junk inventory's band
// starts at 25.
constexpr std::uint32_t kTypesPct = 21;
constexpr std::uint32_t kTopPct = 22;
constexpr std::uint32_t kForgottenPct = 23;
constexpr std::uint32_t kJunkStart = 25, kJunkSpan = 35;
constexpr std::uint32_t kHoardsStart = 60, kHoardsSpan = 39;

void report_progress(const ProgressSink& progress, std::uint32_t pct, const char* key, Lang lang) {
  if (progress) progress(pct, lookup_text(key, lang));
}

std::int64_t freed_total() {
  auto journal = open_deletion_journal();
  return journal ? journal->freed_total() : 0;
}

}  // namespace

bool index_degraded_full(std::int64_t hoards_measured_bytes, std::int64_t index_total_bytes) {
  return hoards_measured_bytes > 20000000000 && index_total_bytes < hoards_measured_bytes / 10;
}

std::int64_t unmeasured_bytes(std::int64_t used, std::int64_t hoards_measured,
                              std::int64_t purgeable) {
  const std::int64_t rest = used - hoards_measured - purgeable;
  return rest > 0 ? rest : 0;
}

Result<Report> full_report(const IndexQueryFn& index_query, Lang lang, const ProgressSink& progress,
                           const RowCheckFn& row_check) {
  const auto start = std::chrono::steady_clock::now();
  const std::string path = measured_path();
  const Result<VolumeUsage> usage = volume_usage(path);
  if (!usage) return std::unexpected(usage.error());

  report_progress(progress, kTypesPct, "progress.types", lang);
  IndexQuery query;
  query.min_bytes = kReportFloorBytes;
  IndexDigest digest = digest_index(index_query, query, lang, now_seconds(), row_check);
  report_progress(progress, kTopPct, "progress.top", lang);
  report_progress(progress, kForgottenPct, "progress.forgotten", lang);

  Report report;
  // The hoards' walks take the sizes of the junk folders found inside them
  // rather than reading those again. The hoards' worker may outlive this
  // call (when it runs out of time), so it shares ownership of the sizes.
  const auto sizes = std::make_shared<KnownSizes>();
  // The inventory lists every index hit it keeps (its loose model files),
  // so each is checked.
  report.ai_junk = junk_inventory(checked_index(index_query, row_check), lang, progress, kJunkStart,
                                  kJunkSpan, sizes.get());
  HoardsSettings hoards;
  hoards.measure = [sizes](const std::string& folder) { return dir_size_reusing(folder, *sizes); };
  report.hoards = folder_hoards(lang, progress, kHoardsStart, kHoardsSpan, hoards);
  report_progress(progress, 100, "progress.done", lang);

  report.volume = make_volume_info(*usage, important_capacity(path));
  report.types = std::move(digest.types);
  report.top = std::move(digest.top);
  report.forgotten = std::move(digest.forgotten);
  report.index_degraded =
      index_degraded_full(report.hoards.measured_total_bytes, digest.total_bytes);
  report.freed_total_bytes = freed_total();
  report.unmeasured_bytes = unmeasured_bytes(
      report.volume.used_bytes, report.hoards.measured_total_bytes, report.volume.purgeable_bytes);
  report.lang = std::string(lang_code(lang));
  report.elapsed_ms = elapsed_ms_since(start);
  return report;
}

}  // namespace tessarine
