#include "tool_result.h"

#include <string>
#include <utility>

#include "answer_cut.h"
#include "tessarine/string_table.h"

namespace tessarine::mcp {
namespace {

SortedJson text_block(std::string text) {
  return {{"text", std::move(text)}, {"type", "text"}};
}

SortedJson text_result(std::string text) {
  return {{"content", SortedJson::array({text_block(std::move(text))})}};
}

// The note's text with its two numbers in place.
std::string cut_note(std::string_view key, std::size_t left_out, std::size_t rows, Lang lang) {
  std::string text = lookup_text(key, lang);
  const std::pair<std::string_view, std::string> fills[] = {{"%1$@", std::to_string(left_out)},
                                                            {"%2$@", std::to_string(rows)}};
  for (const auto& [mark, value] : fills) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

}  // namespace

SortedJson failure_result(const std::string& message) {
  SortedJson result = text_result("error: " + message);
  result["isError"] = true;
  return result;
}

SortedJson record_result(SortedJson record, const CutRule& cut, Lang lang, std::size_t max_bytes) {
  std::string text = dump_compact(record);
  const std::size_t frame = dump_compact(text_result("")).size();
  if (frame + escaped_size(text) <= max_bytes) return text_result(std::move(text));
  const std::size_t rows = count_rows(record, cut.lists);
  if (rows == 0) return text_result(std::move(text));  // nothing that could go

  // Room for the note as it reads with the most rows it could count; the
  // real one has no more digits.
  const std::size_t note =
      dump_compact(text_block(cut_note(cut.note_key, rows, rows, lang))).size() + 1;  // and a comma
  const std::size_t room = max_bytes > frame + note ? max_bytes - frame - note : 0;
  const CutOutcome outcome = cut_lists(record, cut.lists, room);
  SortedJson result = text_result(dump_compact(record));
  result["content"].push_back(
      text_block(cut_note(cut.note_key, outcome.left_out, outcome.rows, lang)));
  return result;
}

}  // namespace tessarine::mcp
