// The tool table: one row per tool, in the order `tools/list` shows them.
// A new tool is a row here, its handler in tools/<name>.cpp (declared in
// tools/handlers.h) and its title in i18n/strings.json.
#include <vector>

#include "tool.h"
#include "tools/handlers.h"

namespace tessarine::mcp {

// The vector is built on the first call and lives for the rest of the program. Each cut list is a
// pointer into the handler's record, and "" is the record itself, as for large_files and
// forgotten_files. The text rows of a record go into its row's last list through dump_with_rows,
// which takes no "*" steps, so that last list must name an empty array reached by member names
// alone. clean_paths, whose handler gives text rows, meets this with "/outcomes".
std::span<const Tool> tool_table() {
  static const std::vector<Tool> table = {
      {
          .name = "disk_report",
          .title_key = "mcp.tool.disk_report.title",
          .description =
              "START HERE. Fast disk report in ~0.3 s: volume usage, type distribution, largest "
              "files, forgotten large files. Does NOT walk directories. Pass deep=true only if "
              "the user wants AI/dev junk and folder hoards in the same call (adds tens of "
              "seconds); otherwise call ai_junk / folder_hoards separately when asked.",
          .properties = {{.name = "deep",
                          .type = "boolean",
                          .description =
                              "Include ai_junk and folder_hoards (slow, walks directories)"}},
          .required = {},
          .run = run_disk_report,
          // The fast form's lists hold ten rows at most; the deep form's walks
          // can list any number of paths.
          .cut = {.lists = {"/ai_junk/items/*/top_paths", "/hoards/entries",
                            "/hoards/inaccessible"},
                  .note_key = "mcp.cut.lists"},
      },
      {
          .name = "large_files",
          .title_key = "mcp.tool.large_files.title",
          .description = "Largest files ranking. Optional min_bytes (default 200MB) and limit "
                         "(default 50).",
          .properties = {{.name = "min_bytes", .type = "integer"},
                         {.name = "limit", .type = "integer"}},
          .required = {},
          .run = run_large_files,
          .cut = {.lists = {""}, .note_key = "mcp.cut.large_files"},
      },
      {
          .name = "forgotten_files",
          .title_key = "mcp.tool.forgotten_files.title",
          .description = "Large files not opened for months. Optional min_bytes (default "
                         "100MB), months (default 6), limit (default 50).",
          .properties = {{.name = "min_bytes", .type = "integer"},
                         {.name = "months", .type = "integer"},
                         {.name = "limit", .type = "integer"}},
          .required = {},
          .run = run_forgotten_files,
          .cut = {.lists = {""}, .note_key = "mcp.cut.forgotten_files"},
      },
      {
          .name = "ai_junk",
          .title_key = "mcp.tool.ai_junk.title",
          .description = "Inventory of AI/dev junk (model caches, package caches, build "
                         "artifacts, virtual envs) with size, deletability confidence 1-10 and "
                         "reasons. Detection only \u2014 never deletes.",
          .properties = {},
          .required = {},
          .run = run_ai_junk,
          .cut = {.lists = {"/items/*/top_paths"}, .note_key = "mcp.cut.lists"},
      },
      {
          .name = "folder_hoards",
          .title_key = "mcp.tool.folder_hoards.title",
          .description = "Folder-level heavy hitters measured by direct traversal \u2014 catches "
                         "what file-index queries miss: system storage areas, backup folders, "
                         "and mountains of small files (e.g. a 100GB+ iPhone backup of 200k "
                         "tiny files).",
          .properties = {},
          .required = {},
          .run = run_folder_hoards,
          .cut = {.lists = {"/entries", "/inaccessible"}, .note_key = "mcp.cut.lists"},
      },
      {
          .name = "scan_folder",
          .title_key = "mcp.tool.scan_folder.title",
          .description = "Directed deep scan of one folder: subdirectory sizes sorted "
                         "descending. Optional depth (default 2).",
          .properties = {{.name = "path", .type = "string"}, {.name = "depth", .type = "integer"}},
          .required = {"path"},
          .run = run_scan_folder,
          .cut = {.lists = {"/entries"}, .note_key = "mcp.cut.scan_folder"},
      },
      {
          .name = "clean_paths",
          .title_key = "mcp.tool.clean_paths.title",
          .description = "Move the given paths to Trash (recoverable, journaled). Only call "
                         "with paths the user has explicitly confirmed they want removed.",
          .properties = {{.name = "paths", .type = "array", .items_type = "string"}},
          .required = {"paths"},
          .run = run_clean_paths,
          // Every path is still handled; only the report of it is cut. The
          // handler keeps the outcomes as text rows.
          .cut = {.lists = {"/outcomes"}, .note_key = "mcp.cut.clean_paths"},
      },
  };
  // The span refers to the static vector, which is never changed after it is built, so callers may
  // keep it. call_tool takes the first row with a matching name, so each name appears once. The
  // defaults the descriptions state in prose are set only by the handlers' own constants.
  return table;
}

}  // namespace tessarine::mcp
