#include "answer_cut.h"

#include <string>
#include <vector>

#include "row_texts.h"

namespace tessarine::mcp {
namespace {

// Adds to `out` the arrays `pointer` names below `node`. Json is SortedJson or
// its const form.
template <class Json>
void collect(Json& node, std::string_view pointer, std::vector<Json*>& out) {
  if (pointer.empty()) {
    if (node.is_array()) out.push_back(&node);
    return;
  }
  pointer.remove_prefix(1);  // the step's leading '/'
  const std::size_t slash = pointer.find('/');
  const std::string_view step = pointer.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : pointer.substr(slash);
  if (step == "*") {
    if (!node.is_array()) return;
    for (auto& element : node) collect(element, rest, out);
    return;
  }
  if (!node.is_object()) return;
  const auto member = node.find(std::string(step));
  if (member != node.end()) collect(*member, rest, out);
}

template <class Json>
std::vector<Json*> collect_all(Json& record, std::span<const std::string_view> lists) {
  std::vector<Json*> arrays;
  for (const std::string_view list : lists) collect(record, list, arrays);
  return arrays;
}

}  // namespace

std::size_t escaped_size(std::string_view text) {
  std::size_t size = text.size();
  for (const char c : text) {
    switch (c) {
      case '"':
      case '\\':
      case '\b':
      case '\f':
      case '\n':
      case '\r':
      case '\t':
        size += 1;  // a backslash before a letter
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) size += 5;  // \u00XX
    }
  }
  return size;
}

std::size_t count_rows(const SortedJson& record, std::span<const std::string_view> lists) {
  std::size_t rows = 0;
  for (const SortedJson* array : collect_all(record, lists)) rows += array->size();
  return rows;
}

CutOutcome cut_lists(SortedJson& record, std::span<const std::string_view> lists,
                     std::size_t budget, RowTexts* texts) {
  const std::vector<SortedJson*> arrays = collect_all(record, lists);
  CutOutcome outcome;
  for (const SortedJson* array : arrays) outcome.rows += array->size();

  // The text of an array is its rows' texts joined by commas, and escaping
  // works byte by byte, so each row taken away shortens the escaped text by
  // exactly its own escaped text and one comma (none for a last row). Only
  // the rows that go are written out again.
  std::size_t size = escaped_size(dump_compact(record));
  if (texts != nullptr) {
    size += texts->escaped_size();
    while (texts->kept() > 0 && size > budget) size -= texts->drop_last();
    outcome.rows += texts->rows();
    outcome.left_out += texts->left_out();
  }
  for (auto it = arrays.rbegin(); it != arrays.rend() && size > budget; ++it) {
    auto& rows = (*it)->get_ref<SortedJson::array_t&>();
    while (!rows.empty() && size > budget) {
      const std::size_t comma = rows.size() > 1 ? 1 : 0;
      size -= escaped_size(dump_compact(rows.back())) + comma;
      rows.pop_back();
      ++outcome.left_out;
    }
  }
  return outcome;
}

}  // namespace tessarine::mcp
