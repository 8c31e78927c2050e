/*
 * Gives a forgotten_files handler and a Tool value for it that uses that handler. The handler
 * reads its three arguments, asks the file index for forgotten files as of now_seconds(), and
 * returns the listing as JSON or passes its error on.
 */
#include "../tool.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"

namespace tessarine::mcp {
namespace {

// min_bytes and months are read as signed integers and limit as unsigned. Each takes its named
// constant as the default.
Result<ToolRecord> run(const Arguments& arguments, const ToolContext& context) {
  const std::int64_t min_bytes = arguments.signed_int("min_bytes", kForgottenMinBytes);
  const std::int64_t months = arguments.signed_int("months", kForgottenMonths);
  const std::uint64_t limit = arguments.unsigned_int("limit", kFileListLength);
  const auto rows = list_forgotten_files(file_index_query, min_bytes, months, limit, context.lang,
                                         now_seconds(), file_index_row_check);
  if (!rows) return std::unexpected(rows.error());
  return to_json<SortedJson>(*rows);
}

}  // namespace

// Its fields match the tool table's forgotten_files row, except that it sets no title_key, which
// stays empty.
Tool forgotten_files_tool() {
  return {
      .name = "forgotten_files",
      .description =
          "Large files not opened for months. Optional min_bytes (default 100MB), "
          "months (default 6), limit (default 50).",
      .properties = {{.name = "min_bytes", .type = "integer"},
                     {.name = "months", .type = "integer"},
                     {.name = "limit", .type = "integer"}},
      .required = {},
      .run = run,
      .cut = {.lists = {""}, .note_key = "mcp.cut.forgotten_files"},
  };
}

}  // namespace tessarine::mcp
