// The Extensions rule: loose model files of at least 50 MiB, from the file
// index and from a walk of the places the index does not see.
#pragma once

#include <string>
#include <vector>

#include "tessarine/index_query.h"
#include "tessarine/records.h"

namespace tessarine::junk {

// The loose model files, largest first, each path once: first what the
// index reports, then what the walk adds. A file whose path begins, as text,
// with one of `junk_paths` is left out, since the rule that found that folder
// already counts it (so "/a/b" also leaves out "/a/bc"). A failed query
// counts as no hits. Runs the walk on the pool; touches no database.
std::vector<PathSize> loose_models(const IndexQueryFn& index_query,
                                   const std::vector<std::string>& walk_roots,
                                   const std::vector<std::string>& junk_paths);

}  // namespace tessarine::junk
