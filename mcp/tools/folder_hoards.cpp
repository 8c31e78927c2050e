#include "tessarine/folder_hoards.h"

#include "handlers.h"
#include "tessarine/report_lang.h"

namespace tessarine::mcp {

Result<ToolRecord> run_folder_hoards(const Arguments&, const ToolContext& context) {
  // The language is read from the environment again here; it is the same as
  // the one resolved at start-up. The whole progress band, so that a client
  // following the progress sees it move.
  return to_json<SortedJson>(folder_hoards(resolve_lang(), context.progress, 0, 100));
}

}  // namespace tessarine::mcp
