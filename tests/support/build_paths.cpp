/*
 * Hands out the paths the build compiled in as macros, as strings that last the whole run.
 */
#include "build_paths.h"

namespace tessarine::testing {

const char* mcp_bin() { return TESSARINE_MCP_BIN; }
const char* engine_bin() { return TESSARINE_ENGINE_BIN; }
const char* source_dir() { return TESSARINE_SOURCE_DIR; }
const char* tool_folder_list() { return TESSARINE_TOOL_FOLDER_LIST; }

}  // namespace tessarine::testing
