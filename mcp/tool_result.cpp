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

}  // namespace

SortedJson failure_result(const std::string& message) {
  SortedJson result = text_result("error: " + message);
  result["isError"] = true;
  return result;
}

SortedJson record_result(SortedJson record, const CutRule& cut, Lang lang, std::size_t max_bytes,
                         const std::vector<std::string>& notes) {
  std::string text = dump_compact(record);
  const std::size_t frame = dump_compact(record_blocks("", notes)).size();
  if (frame + escaped_size(text) <= max_bytes) return record_blocks(std::move(text), notes);
  const std::size_t rows = count_rows(record, cut.lists);
  if (rows == 0) return record_blocks(std::move(text), notes);  // nothing that could go

  // Room for the note as it reads with the most rows it could count; the
  // real one has no more digits.
  const std::size_t note =
      dump_compact(text_block(cut_note(cut.note_key, rows, rows, lang))).size() + 1;  // and a comma
  const std::size_t room = max_bytes > frame + note ? max_bytes - frame - note : 0;
  const CutOutcome outcome = cut_lists(record, cut.lists, room);
  SortedJson result = record_blocks(dump_compact(record), notes);
  result["content"].push_back(
      text_block(cut_note(cut.note_key, outcome.left_out, outcome.rows, lang)));
  return result;
}

}  // namespace tessarine::mcp
