#include <limits>

#include "../platform/env.h"
#include "index_store.h"
#include "tessarine/clock.h"
#include "tessarine/file_index.h"

namespace tessarine {

std::int64_t index_max_age_seconds() {
  constexpr std::int64_t kDefault = 21600;
  return platform::env_int("TESSARINE_INDEX_MAX_AGE", 0, std::numeric_limits<std::int64_t>::max()).value_or(kDefault);
}

std::optional<IndexStatus> file_index_status() {
  const auto paths = index::index_paths();
  const auto root = index::index_root();
  if (!paths || !root) return std::nullopt;
  const auto index = index::open_index(*paths, *root);
  if (!index) return std::nullopt;
  IndexStatus status;
  status.built_at = index->meta.built_at;
  status.build_seconds = index->meta.build_seconds;
  status.files = index->meta.files;
  // A build time ahead of now comes from a clock set back since the build:
  // how much has changed since cannot be told, so the index is stale.
  status.age_seconds = now_seconds() - status.built_at;
  status.stale = status.age_seconds < 0 || status.age_seconds >= index_max_age_seconds();
  return status;
}

bool file_index_needs_refresh() {
  const auto status = file_index_status();
  return !status || status->stale;
}

}  // namespace tessarine
