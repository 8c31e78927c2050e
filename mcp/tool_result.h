// The result objects of `tools/call`: a record as one text block of compact
// JSON, or a failure's message with `isError` true.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/lang.h"
#include "tessarine/record_json.h"

namespace tessarine::mcp {

// How a tool's record is shortened when it would not fit in one answer.
struct CutRule {
  // The lists that grow with the disk or the request, in the order of
  // cut_lists (answer_cut.h): the last one gives up rows first.
  std::vector<std::string_view> lists;
  // The note that then follows the record: %1$@ is the number of rows left
  // out, %2$@ the number there were.
  std::string_view note_key;
};

// "error: " and the message, with `isError` true.
SortedJson failure_result(const std::string& message);

// The record's compact text as the result's first text block, each of
// `notes` (texts for the client beside the record, such as a move the
// journal missed) as a block of its own after it, the whole result taking
// at most `max_bytes` as compact JSON. A record that does not fit loses rows
// from the ends of its lists, and a last text block, the note in `lang`,
// says how many; the first block stays the record's JSON.
SortedJson record_result(SortedJson record, const CutRule& cut, Lang lang, std::size_t max_bytes,
                         const std::vector<std::string>& notes = {});

}  // namespace tessarine::mcp
