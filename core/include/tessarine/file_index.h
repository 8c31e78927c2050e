// The file index: our own record of the large files under the home folder,
// kept in `index.db` in the data folder, which answers index queries in
// milliseconds instead of walking the disk.
//
// One row per regular file of at least 1 MiB under the home folder, on the
// home folder's mount, skipping hidden entries, cloud-sync folders and trash
// folders, never following links. A build writes a new database beside the
// old one and renames it over in one step, so readers never see half an
// index; one builder runs at a time across processes. A cleanup takes the
// rows of what it moved out of the current index in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessarine/index_query.h"
#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/result.h"
#include "tessarine/type_totals.h"

namespace tessarine {

// The smallest file the reports count: the index keeps its per-type totals
// of the files at or above it, so a report needs no walk of the rows.
inline constexpr std::int64_t kReportFloorBytes = 10485760;  // 10 MiB

struct IndexBuildSummary {
  std::uint64_t files = 0;    // rows written
  std::int64_t bytes = 0;     // their total logical size
  double seconds = 0;         // how long the build took
  std::int64_t built_at = 0;  // seconds since 1970-01-01 UTC
};

struct IndexStatus {
  std::int64_t built_at = 0;  // seconds since 1970-01-01 UTC
  double build_seconds = 0;
  std::uint64_t files = 0;
  // Now minus built_at: negative when the build time lies ahead of now, after
  // the clock was set back.
  std::int64_t age_seconds = 0;
  // age_seconds is negative or at least the maximum age: an index "from the
  // future" may be any age at all, and a deleted file must not linger in it.
  bool stale = false;
};

// The maximum age before an index counts as stale: TESSARINE_INDEX_MAX_AGE
// seconds when set to a whole number, else 21600 (six hours). 0 makes every
// index stale, however new.
std::int64_t index_max_age_seconds();

// Builds the index now (waiting for a build another process has begun, then
// building afresh). Progress goes to `progress` when given, its messages in
// `lang`.
Result<IndexBuildSummary> build_file_index(const ProgressSink& progress = {},
                                           Lang lang = Lang::zh_TW);

// True when there is no readable index or it is stale: the cue for a front
// end to start a build in the background.
bool file_index_needs_refresh();

// Builds the index only when it needs a refresh, judged again once the build
// lock is held: a build that another process or a query finished meanwhile
// is not repeated. Returns what it built, or nullopt when it built nothing.
// Progress as for build_file_index.
Result<std::optional<IndexBuildSummary>> refresh_file_index(const ProgressSink& progress = {},
                                                            Lang lang = Lang::zh_TW);

enum class BackgroundRefresh {
  not_needed,  // the index is there and fresh
  started,     // a build runs in a process of its own
  no_engine,   // nothing beside this program can build: none was started
};

// When the index is missing or stale, starts `tessarine-engine index
// --if-stale` from the folder of this program's own executable, detached: in
// a session of its own, not waited for, so it finishes even when the caller
// ends first. A stale index is rebuilt at idle CPU and I/O priority, never
// slowing the caller's questions, which answer from it meanwhile; a missing
// one at normal priority, since the first question that needs it waits for
// that build. Without an engine beside this program nothing is started; a
// question that finds no index at all still builds one itself.
Result<BackgroundRefresh> start_background_refresh();

// What the current index is, or nullopt when there is none that can be read.
std::optional<IndexStatus> file_index_status();

// The index query answered from the file index. With no readable index at
// all, it builds one first (or waits for the build in progress).
Result<void> file_index_query(const IndexQuery& query, const IndexHitVisitor& visit);

// The row check of answers built from the file index (a RowCheckFn): one
// status call, not following links, for the hit's path. A file that is gone
// or no longer a regular file fails it; one that is still there gets its
// size as found and, when the hit had a last-used time, max(atime, mtime) as
// the build takes it (a hit without one lies on a noatime mount, where the
// access time says nothing). A status that fails for another reason (a
// folder on the way made unreadable) leaves the hit as the index had it.
bool file_index_row_check(IndexHit& hit);

// The totals the current index keeps for its files of at least
// `floor_bytes` (an IndexTotalsFn). Never builds: with no readable index, or
// one without totals for that floor, it gives nullopt and the caller tallies
// the hits of file_index_query, which builds when it must.
std::optional<TypeTotals> file_index_totals(std::int64_t floor_bytes);

}  // namespace tessarine
