/*
 * Splices a list's rows, kept as compact JSON text, into a record's compact text. RowTexts::add
 * appends each row's text to one string, joined by commas, and records in ends_ where each row
 * ends, so drop_last can cut back to the previous end. escaped_ tracks what the joined text takes
 * escaped. dump_with_rows follows the pointer's member names down the record, writes every other
 * member with dump_compact, and puts the joined rows between brackets where the pointer ends.
 */
#include "row_texts.h"

#include "answer_cut.h"

namespace tessarine::mcp {
namespace {

// One pointer step per call. Where the pointer runs out, only the brackets and the rows are
// written, so any values already in that array would be lost. For example, with "/outcomes", the
// step is "outcomes" and rest is "", so that member becomes "[" + rows + "]".
void write_with_rows(const SortedJson& node, std::string_view pointer, std::string_view rows,
                     std::string& out) {
  if (pointer.empty()) {
    out += '[';
    out += rows;
    out += ']';
    return;
  }
  pointer.remove_prefix(1);  // the step's leading '/'
  const std::size_t slash = pointer.find('/');
  const std::string_view step = pointer.substr(0, slash);
  // rest keeps its leading '/', which the next call strips in turn.
  const std::string_view rest = slash == std::string_view::npos ? "" : pointer.substr(slash);
  // An object's compact text: its members in the order it keeps them.
  out += '{';
  bool first = true;
  for (auto member = node.begin(); member != node.end(); ++member) {
    if (!first) out += ',';
    first = false;
    out += dump_compact(SortedJson(member.key()));
    out += ':';
    // Only the member named by the step goes deeper. Every other member, and every member after
    // the match, is written whole in the node's own order.
    if (member.key() == step) {
      write_with_rows(*member, rest, rows, out);
    } else {
      out += dump_compact(*member);
    }
  }
  out += '}';
}

}  // namespace

void RowTexts::add(const SortedJson& row) {
  // Once a row is left out, every later row is too, so the kept rows stay a prefix even if a
  // later, shorter row would fit.
  if (left_out_ > 0) {
    ++left_out_;
    return;
  }
  std::string text = dump_compact(row);
  // The comma that joins this row to the one before counts against the budget. The first row has
  // none.
  const std::size_t comma = ends_.empty() ? 0 : 1;
  const std::size_t size = mcp::escaped_size(text) + comma;
  if (escaped_ + size > budget_) {
    ++left_out_;
    return;
  }
  if (text_.empty()) {
    text_ = std::move(text);  // no copy of what may be megabytes
  } else {
    text_ += ',';
    text_ += text;
  }
  ends_.push_back(text_.size());
  escaped_ += size;
}

std::size_t RowTexts::drop_last() {
  if (ends_.empty()) return 0;
  ends_.pop_back();
  // For rows "a" and "bb": text_ is "a,bb" and ends_ is {1,4}. After the pop, ends_ is {1}, start
  // is 1 and comma is 1, so the escaped size of "bb" plus 1 comes off, and text_ shrinks to "a".
  const std::size_t start = ends_.empty() ? 0 : ends_.back();  // its comma, if any
  const std::size_t comma = ends_.empty() ? 0 : 1;
  const std::size_t size = mcp::escaped_size(std::string_view(text_).substr(start + comma)) + comma;
  text_.resize(start);
  escaped_ -= size;
  // The dropped row is counted as left out, so rows() still gives every row added.
  ++left_out_;
  return size;
}

std::string dump_with_rows(const SortedJson& record, std::string_view pointer,
                           const RowTexts& rows) {
  std::string out;
  // The rows take the place of an empty array, so the record's text plus the rows gives a close
  // reserve.
  out.reserve(dump_compact(record).size() + rows.text().size());
  write_with_rows(record, pointer, rows.text(), out);
  return out;
}

}  // namespace tessarine::mcp
