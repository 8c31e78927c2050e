#include "tool_result.h"

#include <string>
#include <utility>

#include "answer_cut.h"
#include "tessarine/text_fill.h"

namespace tessarine::mcp {
namespace {

SortedJson text_block(std::string text) {
  return {{"text", std::move(text)}, {"type", "text"}};
}

SortedJson text_result(std::string text) {
  return {{"content", SortedJson::array({text_block(std::move(text))})}};
}

// The record's text, then a block for each note.
SortedJson record_blocks(std::string text, const std::vector<std::string>& notes) {
  SortedJson result = text_result(std::move(text));
  for (const std::string& note : notes) result["content"].push_back(text_block(note));
  return result;
}

// The note's text with its two numbers in place.
std::string cut_note(std::string_view key, std::size_t left_out, std::size_t rows, Lang lang) {
  return lookup_filled(key, lang, {std::to_string(left_out), std::to_string(rows)});
}

// The record's text with its text rows written into the last list of the
// cut. The rows' own copy is let go at once: it may take megabytes.
std::string text_with_rows(ToolRecord& record, const CutRule& cut) {
  std::string text = dump_with_rows(record.json, cut.lists.back(), *record.row_texts);
  record.row_texts.reset();
  return text;
}

}  // namespace

SortedJson failure_result(const std::string& message) {
  SortedJson result = text_result("error: " + message);
  result["isError"] = true;
  return result;
}

SortedJson record_result(ToolRecord record, const CutRule& cut, Lang lang, std::size_t max_bytes) {
  const std::vector<std::string>& notes = record.notes;
  RowTexts* texts = record.row_texts ? &*record.row_texts : nullptr;
  std::string text = dump_compact(record.json);  // without the text rows
  const std::size_t frame = dump_compact(record_blocks("", notes)).size();
  const std::size_t size = escaped_size(text) + (texts != nullptr ? texts->escaped_size() : 0);
  const bool whole = texts == nullptr || texts->left_out() == 0;
  if (whole && frame + size <= max_bytes) {
    return record_blocks(texts != nullptr ? text_with_rows(record, cut) : std::move(text), notes);
  }
  const std::size_t rows =
      count_rows(record.json, cut.lists) + (texts != nullptr ? texts->rows() : 0);
  if (rows == 0) return record_blocks(std::move(text), notes);  // nothing that could go
  text.clear();
  text.shrink_to_fit();  // it may take megabytes, and is written again once cut

  // Room for the note as it reads with the most rows it could count; the
  // real one has no more digits.
  const std::size_t note =
      dump_compact(text_block(cut_note(cut.note_key, rows, rows, lang))).size() + 1;  // and a comma
  const std::size_t room = max_bytes > frame + note ? max_bytes - frame - note : 0;
  const CutOutcome outcome = cut_lists(record.json, cut.lists, room, texts);
  SortedJson result = record_blocks(
      texts != nullptr ? text_with_rows(record, cut) : dump_compact(record.json), notes);
  result["content"].push_back(
      text_block(cut_note(cut.note_key, outcome.left_out, outcome.rows, lang)));
  return result;
}

}  // namespace tessarine::mcp
