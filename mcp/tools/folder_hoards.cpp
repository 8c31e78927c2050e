#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments&, Lang) {
  return not_built_yet("folder_hoards");
}

}  // namespace

Tool folder_hoards_tool() {
  return {
      .name = "folder_hoards",
      .description =
          "Folder-level heavy hitters measured by direct traversal \u2014 catches what "
          "file-index queries miss: system storage areas, backup folders, and "
          "mountains of small files (e.g. a 100GB+ iPhone backup of 200k tiny files).",
      .properties = {},
      .required = {},
      .run = run,
  };
}

}  // namespace tessarine::mcp
