#include "../echo_cut.h"
#include "../tool.h"
#include "tessarine/scan_folder.h"

#include <algorithm>
#include <cstdint>

namespace tessarine::mcp {
namespace {

Result<ToolRecord> run(const Arguments& arguments, const ToolContext&) {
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

}  // namespace

Tool scan_folder_tool() {
  return {
      .name = "scan_folder",
      .description =
          "Directed deep scan of one folder: subdirectory sizes sorted descending. "
          "Optional depth (default 2).",
      .properties = {{.name = "path", .type = "string"}, {.name = "depth", .type = "integer"}},
      .required = {"path"},
      .run = run,
      .cut = {.lists = {"/entries"}, .note_key = "mcp.cut.scan_folder"},
  };
}

}  // namespace tessarine::mcp
