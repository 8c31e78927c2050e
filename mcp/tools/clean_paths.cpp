#include "../tool.h"
#include "tessarine/clean_paths.h"
#include "tessarine/string_table.h"
#include "tessarine/utf8.h"

namespace tessarine::mcp {
namespace {

// The sentence the engine prints for moves the journal missed, with its
// reason: the record says only that the moves succeeded.
std::vector<std::string> journal_notes(const JournalGap& gap, Lang lang) {
  if (gap.moves == 0) return {};
  return {lookup_text("journal.not_recorded", lang) + ": " + utf8_lossy(gap.reason)};
}

Result<ToolRecord> run(const Arguments& arguments, const ToolContext& context) {
  const auto paths = arguments.text_list("paths");
  if (!paths || paths->empty()) return fail("paths required");
  JournalGap gap;
  const DeleteResult result = clean_paths(*paths, "mcp", &gap);
  return ToolRecord(to_json<SortedJson>(result), journal_notes(gap, context.lang));
}

}  // namespace

Tool clean_paths_tool() {
  return {
      .name = "clean_paths",
      .description =
          "Move the given paths to Trash (recoverable, journaled). Only call with "
          "paths the user has explicitly confirmed they want removed.",
      .properties = {{.name = "paths", .type = "array", .items_type = "string"}},
      .required = {"paths"},
      .run = run,
      // Every path is still handled; only the report of it is cut.
      .cut = {.lists = {"/outcomes"}, .note_key = "mcp.cut.clean_paths"},
  };
}

}  // namespace tessarine::mcp
