#include "tessarine/scan_folder.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "../fs/tree_walk.h"

namespace tessarine {
namespace {

std::int64_t as_bytes(std::uint64_t n) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(n, kMax));
}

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
  std::stable_sort(report.entries.begin(), report.entries.end(),
                   [](const HotspotEntry& a, const HotspotEntry& b) { return a.bytes > b.bytes; });
  report.elapsed_ms = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count());
  return report;
}

}  // namespace tessarine
