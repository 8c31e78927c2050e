// A list's rows kept as their compact JSON text instead of as values. A list
// that grows with the request (a cleanup of a few hundred thousand paths)
// would take hundreds of megabytes as values before the answer is cut to
// size, while its text takes a few hundred bytes a row. Rows are written out
// as they come and kept only while the text, as escaped in the answer, stays
// within a budget; the rest are counted as left out. The cut (answer_cut.h)
// later removes kept rows from the end until the answer fits exactly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/record_json.h"

namespace tessarine::mcp {

class RowTexts {
 public:
  // Keeps rows while their joined text takes at most `budget` bytes escaped.
  explicit RowTexts(std::size_t budget) : budget_(budget) {}

  // Adds a row at the end: kept when it fits and no row before it was left
  // out (so the rows kept are always a prefix), else counted as left out.
  void add(const SortedJson& row);

  // Leaves out the last row kept; returns the bytes its escaped text took
  // with its comma, 0 when no row is kept.
  std::size_t drop_last();

  std::size_t rows() const { return ends_.size() + left_out_; }  // all rows added
  std::size_t kept() const { return ends_.size(); }
  std::size_t left_out() const { return left_out_; }
  // The kept rows' compact texts joined by commas, and what that takes
  // escaped inside a JSON string.
  std::string_view text() const { return text_; }
  std::size_t escaped_size() const { return escaped_; }

 private:
  std::size_t budget_;
  std::string text_;
  std::vector<std::size_t> ends_;  // where each kept row's text ends in text_
  std::size_t escaped_ = 0;
  std::size_t left_out_ = 0;
};

// The compact text of `record` with `rows` written into the array `pointer`
// names: exactly what dump_compact gives once they are that array's values.
// The pointer is a path of member names ("" for the record itself, no "*"
// steps) and must lead to an empty array.
std::string dump_with_rows(const SortedJson& record, std::string_view pointer,
                           const RowTexts& rows);

}  // namespace tessarine::mcp
