/*
 * Measures the tree under `path` down to `max_depth` and turns its rows into a report of entries,
 * largest first. The report also carries the total size and the time taken.
 */
#include "tessarine/scan_folder.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "../fs/tree_walk.h"
#include "../numbers/saturating.h"
#include "tessarine/clock.h"

namespace tessarine {
namespace {

}  // namespace

HotspotReport scan_folder(const std::string& path, std::uint32_t max_depth) {
  const auto start = std::chrono::steady_clock::now();
  TreeMeasure measure = measure_tree(path, max_depth);

  HotspotReport report;
  report.root = path;
  report.total_bytes = as_bytes(measure.total);
  report.entries.reserve(measure.rows.size());
  for (TreeRow& row : measure.rows) {
    report.entries.push_back({std::move(row.path), row.depth, as_bytes(row.bytes)});
  }
  // Stable, so entries of equal size keep the order measure_tree gave them.
  std::stable_sort(report.entries.begin(), report.entries.end(),
                   [](const HotspotEntry& a, const HotspotEntry& b) { return a.bytes > b.bytes; });
  report.elapsed_ms = elapsed_ms_since(start);
  return report;
}

}  // namespace tessarine
