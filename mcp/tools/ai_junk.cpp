#include "handlers.h"
#include "tessarine/file_index.h"
#include "tessarine/junk_inventory.h"

namespace tessarine::mcp {

Result<ToolRecord> run_ai_junk(const Arguments&, const ToolContext& context) {
  // The whole band, so that a client following the progress sees it move.
  return to_json<SortedJson>(junk_inventory(checked_index(file_index_query, file_index_row_check),
                                            context.lang, context.progress, 0, 100));
}

}  // namespace tessarine::mcp
