/*
 * Runs the hoards measurement on the worker thread and turns per-candidate results into a report.
 * Zone candidates come first, then learned zones from the state database when it opens, then
 * measure_candidates probes and sizes each one. Every later step reads results by the same index
 * as candidates. The database is used only before and after that parallel phase. Heavy folders are
 * recorded before the list is cut to its shown length.
 */
#include "hoards_worker.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../../numbers/saturating.h"
#include "candidates.h"
#include "learned_zones.h"
#include "measure_candidates.h"
#include "tessarine/home_dir.h"
#include "tessarine/state_db.h"
#include "zones.h"

namespace tessarine::hoards {
namespace {

// 2^30 bytes; the test below uses >=, so a folder of exactly this size counts as heavy.
constexpr std::uint64_t kHeavyBytes = 1073741824;  // 1 GiB
// Caps only the entries shown in the report; every heavy folder has already been remembered by
// then.
constexpr std::size_t kMaxListed = 15;

// Sums only the folders passed in; after the cut in measure_hoards, that means the listed ones,
// not every heavy folder.
std::int64_t sum_bytes(const std::vector<PathSize>& folders) {
  std::uint64_t sum = 0;
  for (const PathSize& folder : folders) sum += static_cast<std::uint64_t>(folder.bytes);
  return as_bytes(sum);
}

// The measured folders of at least 1 GiB, heaviest first; equally heavy ones
// keep the candidates' order.
std::vector<PathSize> heavy_folders(const std::vector<std::string>& candidates,
                                    const std::vector<CandidateResult>& results) {
  std::vector<PathSize> heavy;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].access == FolderAccess::readable && results[i].bytes >= kHeavyBytes) {
      heavy.push_back({candidates[i], as_bytes(results[i].bytes)});
    }
  }
  std::ranges::stable_sort(heavy, std::ranges::greater{}, &PathSize::bytes);
  return heavy;
}

// Includes readable folders under 1 GiB and those beyond the listed fifteen, unlike
// report.total_bytes.
std::int64_t measured_total(const std::vector<CandidateResult>& results) {
  std::uint64_t sum = 0;
  for (const CandidateResult& result : results) {
    if (result.access == FolderAccess::readable) sum += result.bytes;
  }
  return as_bytes(sum);
}

// The locked candidates and zones: paths with "MobileSync" in them first (where phone backups live, the
// likeliest large thing behind a refusal), each group in byte order.
std::vector<std::string> locked_folders(const std::vector<std::string>& candidates,
                                        const std::vector<CandidateResult>& results,
                                        std::vector<std::string> locked) {
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].access == FolderAccess::locked) locked.push_back(candidates[i]);
  }
  const auto mobile_sync = [](const std::string& p) { return p.find("MobileSync") != p.npos; };
  std::ranges::sort(locked, [&](const std::string& a, const std::string& b) {
    const bool a_first = mobile_sync(a), b_first = mobile_sync(b);
    if (a_first != b_first) return a_first;
    return a < b;  // char_traits<char> compares as unsigned bytes
  });
  return locked;
}

}  // namespace

HoardReport measure_hoards(const HoardsJob& job, const Sender<ProgressNote>& progress) {
  const std::optional<std::string> home = home_root();
  // Without a home folder, the device stays default-constructed, and learned zones are compared
  // against that value.
  const platform::DeviceId home_device = home ? device_of(*home) : platform::DeviceId{};
  ZoneCandidates found = zone_candidates(hoard_zones(home), home_device);
  std::vector<std::string>& candidates = found.candidates;

  std::optional<StateDb> db;
  if (auto opened = open_state_db()) db.emplace(std::move(*opened));
  // Learned zones are appended after the zone candidates, so they come after them in results and,
  // at equal size, in the report.
  if (db) add_learned_zones(*db, home_device, candidates);

  const std::vector<CandidateResult> results = measure_candidates(candidates, job, home, progress);

  HoardReport report;
  report.measured_total_bytes = measured_total(results);
  std::vector<PathSize> heavy = heavy_folders(candidates, results);
  // Remembered before the cut below. With 20 heavy folders, all 20 are recorded and 15 are listed.
  if (db) remember_heavy_folders(*db, heavy);
  if (heavy.size() > kMaxListed) heavy.resize(kMaxListed);
  report.total_bytes = sum_bytes(heavy);
  report.entries = std::move(heavy);
  report.inaccessible = locked_folders(candidates, results, std::move(found.locked_zones));
  report.complete = true;
  return report;
}

}  // namespace tessarine::hoards
