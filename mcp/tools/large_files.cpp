#include "../tool.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"

namespace tessarine::mcp {
namespace {

Result<ToolRecord> run(const Arguments& arguments, const ToolContext& context) {
  const std::int64_t min_bytes = arguments.signed_int("min_bytes", kTopMinBytes);
  const std::uint64_t limit = arguments.unsigned_int("limit", kFileListLength);
  const auto rows =
      list_large_files(file_index_query, min_bytes, limit, context.lang, file_index_row_check);
  if (!rows) return std::unexpected(rows.error());
  return to_json<SortedJson>(*rows);
}

}  // namespace

Tool large_files_tool() {
  return {
      .name = "large_files",
      .description =
          "Largest files ranking. Optional min_bytes (default 200MB) and limit (default 50).",
      .properties = {{.name = "min_bytes", .type = "integer"},
                     {.name = "limit", .type = "integer"}},
      .required = {},
      .run = run,
      .cut = {.lists = {""}, .note_key = "mcp.cut.large_files"},
  };
}

}  // namespace tessarine::mcp
