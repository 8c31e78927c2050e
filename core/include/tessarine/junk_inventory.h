// The AI and developer junk inventory: model stores, package caches, virtual
// environments, node_modules folders, container disks, build products and
// loose model files, each measured on disk with a deletion-confidence score
// and a reason. It never deletes anything.
//
// Finding folders by name is the slow part, so the inventory remembers what it
// found in the state database and searches again only on every tenth run, or
// when it remembers nothing for a rule.
#pragma once

#include <cstdint>

#include "tessarine/index_query.h"
#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/records.h"

namespace tessarine {

class KnownSizes;

// Never fails: what cannot be read counts as nothing, and without the state
// database every name search runs on every call. `progress` gets one call per
// rule, with percentages from `progress_start` to `progress_start +
// progress_span`, possibly from several pool threads at once. When `noted`
// is given, every folder measured is noted there, so that a later walk in
// the same report (the folder hoards) need not measure it again.
JunkReport junk_inventory(const IndexQueryFn& index_query, Lang lang, const ProgressSink& progress,
                          std::uint32_t progress_start, std::uint32_t progress_span,
                          KnownSizes* noted = nullptr);

}  // namespace tessarine
