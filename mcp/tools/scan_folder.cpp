#include "tessarine/scan_folder.h"

#include <algorithm>
#include <cstdint>

#include "../echo_cut.h"
#include "handlers.h"

namespace tessarine::mcp {

Result<ToolRecord> run_scan_folder(const Arguments& arguments, const ToolContext&) {
  const auto path = arguments.text("path");
  if (!path) return fail("path required");
  const std::uint64_t depth = arguments.unsigned_int("depth", kScanDepth);
  // Deeper than any real tree: every folder gets a row either way.
  const auto max_depth = static_cast<std::uint32_t>(std::min<std::uint64_t>(depth, UINT32_MAX));
  HotspotReport report = scan_folder(*path, max_depth);
  // The root is the path as given, of any length: quoted whole (and escaped
  // twice over, once in the record and once in the result's text) it could
  // make the answer longer than clients read.
  report.root = echo_cut(report.root);
  return to_json<SortedJson>(report);
}

}  // namespace tessarine::mcp
