// The junk inventory as the deep report runs it: every folder it measures is
// noted in `sizes`, so that the folder hoards, measured next, need not walk
// those folders again.
#pragma once

#include "../fs/known_sizes.h"
#include "tessarine/junk_inventory.h"

namespace tessarine {

JunkReport junk_inventory_noting(const IndexQueryFn& index_query, Lang lang,
                                 const ProgressSink& progress, std::uint32_t progress_start,
                                 std::uint32_t progress_span, KnownSizes* sizes);

}  // namespace tessarine
