// TEMPORARY: weak stand-ins so the tree links while these analyses are being
// written; the real definitions override them. Remove once they exist.
#include "tessarine/junk_inventory.h"

namespace tessarine {
__attribute__((weak)) JunkReport junk_inventory(const IndexQueryFn&, Lang, const ProgressSink&,
                                                std::uint32_t, std::uint32_t) {
  return {};
}
}  // namespace tessarine
