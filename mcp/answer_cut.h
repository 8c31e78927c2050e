// Keeping answers small enough for MCP clients. The official SDK clients drop
// the whole connection on a line of 10 MiB or more, and every later call then
// fails; a record that grows with the disk (a hundred thousand large files) or
// with the request (a cleanup of many paths) would end the session that way.
// So a tool's lists are cut to what fits, always keeping a prefix of each.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "tessarine/record_json.h"

namespace tessarine::mcp {

class RowTexts;

// Every answer line, line feed included, stays below this many bytes.
inline constexpr std::size_t kAnswerLineLimit = 8 * 1024 * 1024;

// The bytes `text` takes inside a JSON string as the writer escapes it,
// without the quotes.
std::size_t escaped_size(std::string_view text);

struct CutOutcome {
  std::size_t rows = 0;      // rows the lists held before the cut
  std::size_t left_out = 0;  // rows removed from their ends
};

// The rows of the lists that `lists` names. Each entry is a JSON pointer to
// an array ("" for the record itself); a "*" step stands for every element of
// an array, so "/items/*/top_paths" names the path list of each item. Names
// that lead nowhere are skipped.
std::size_t count_rows(const SortedJson& record, std::span<const std::string_view> lists);

// Removes rows until the record's compact text, written inside a JSON string,
// takes at most `budget` bytes (or no row is left). The named lists form one
// sequence in the order given, and rows leave from its end: the last list
// loses its last rows first, so every list keeps a prefix of itself. No
// named list may lie inside a row of another.
//
// When the last list's rows are kept as text (`texts`, row_texts.h; the
// record's array there is empty), they belong to the record as
// dump_with_rows writes it, and are the first to go. Rows the texts already
// left out count among the rows and the rows left out.
CutOutcome cut_lists(SortedJson& record, std::span<const std::string_view> lists,
                     std::size_t budget, RowTexts* texts = nullptr);

}  // namespace tessarine::mcp
