// The result objects of `tools/call`: a record as one text block of compact
// JSON, or a failure's message with `isError` true.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "row_texts.h"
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

// What an operation that succeeded gives the client: its record, and notes
// in the call's language on what the record cannot say (a move the deletion
// journal missed), each shown as a text block after it.
struct ToolRecord {
  ToolRecord(SortedJson record, std::vector<std::string> texts = {},
             std::optional<RowTexts> rows = std::nullopt)
      : json(std::move(record)), notes(std::move(texts)), row_texts(std::move(rows)) {}

  SortedJson json;
  std::vector<std::string> notes;
  // The rows of the cut rule's last list, when the tool kept them as text
  // because the request can make that list long; the record's array there
  // is then empty.
  std::optional<RowTexts> row_texts;
};

// "error: " and the message, with `isError` true.
SortedJson failure_result(const std::string& message);

// The record's compact text (its text rows in place) as the result's first
// text block, each of its notes as a block of its own after it, the whole
// result taking at most `max_bytes` as compact JSON. A record that does not
// fit, or whose text rows already left some out, loses rows from the ends of
// its lists, and a last text block, the note in `lang`, says how many; the
// first block stays the record's JSON.
SortedJson record_result(ToolRecord record, const CutRule& cut, Lang lang, std::size_t max_bytes);

}  // namespace tessarine::mcp
