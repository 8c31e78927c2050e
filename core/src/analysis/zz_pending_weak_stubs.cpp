// TEMPORARY: weak stand-ins so the tree links while these analyses are being
// written; the real definitions override them. Remove once they exist.
#include "tessarine/folder_hoards.h"
#include "tessarine/junk_inventory.h"

namespace tessarine {
__attribute__((weak)) JunkReport junk_inventory(const IndexQueryFn&, Lang, const ProgressSink&,
                                                std::uint32_t, std::uint32_t) {
  return {};
}
__attribute__((weak)) HoardReport folder_hoards(Lang, const ProgressSink&, std::uint32_t,
                                                std::uint32_t, const HoardsSettings&) {
  return {};
}
}  // namespace tessarine
