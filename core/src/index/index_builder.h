// The build itself, for callers that already hold the build lock.
#pragma once

#include <string>

#include "index_store.h"
#include "tessarine/file_index.h"

namespace tessarine::index {

// Walks `root` and writes a new index to paths.build, then renames it over
// paths.db, its progress messages in `lang`. REQUIRES: the data folder exists
// and the caller holds BuildLock.
Result<IndexBuildSummary> build_index(const IndexPaths& paths, const std::string& root,
                                      const ProgressSink& progress, Lang lang = Lang::zh_TW);

}  // namespace tessarine::index
