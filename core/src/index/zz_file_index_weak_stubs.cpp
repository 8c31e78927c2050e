// TEMPORARY: weak stand-ins so the tree links while the file index is being
// written; the real definitions override them. Remove with the file index.
#include "tessarine/file_index.h"

namespace tessarine {
__attribute__((weak)) std::int64_t index_max_age_seconds() { return 21600; }
__attribute__((weak)) Result<IndexBuildSummary> build_file_index(const ProgressSink&) { return fail("no file index yet"); }
__attribute__((weak)) std::optional<IndexStatus> file_index_status() { return std::nullopt; }
__attribute__((weak)) bool file_index_needs_refresh() { return false; }
__attribute__((weak)) Result<std::vector<IndexHit>> file_index_query(const IndexQuery&) { return fail("no file index yet"); }
}  // namespace tessarine
