/*
 * Runs large_files. It reads min_bytes as a signed integer and limit as unsigned, each with its
 * constant as the default, asks the file index for the largest files, and returns the listing as
 * JSON or passes its error on.
 */
#include "handlers.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"

namespace tessarine::mcp {

Result<ToolRecord> run_large_files(const Arguments& arguments, const ToolContext& context) {
  const std::int64_t min_bytes = arguments.signed_int("min_bytes", kTopMinBytes);
  const std::uint64_t limit = arguments.unsigned_int("limit", kFileListLength);
  const auto rows =
      list_large_files(file_index_query, min_bytes, limit, context.lang, file_index_row_check);
  if (!rows) return std::unexpected(rows.error());
  return to_json<SortedJson>(*rows);
}

}  // namespace tessarine::mcp
