// Tables for people: a heading row and cells aligned by how wide they show in
// a terminal, so Chinese and Japanese headings line up too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarine::engine {

// Terminal columns the UTF-8 text takes (wide characters count two).
std::size_t display_width(std::string_view text);

// The text cut to at most `columns` terminal columns, with "…" where it was cut.
std::string truncate_to_width(std::string_view text, std::size_t columns);

class TerminalTable {
 public:
  enum class Align { left, right };
  struct Column {
    std::string heading;
    Align align;
  };

  explicit TerminalTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

  void add_row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  bool empty() const { return rows_.empty(); }

  // The heading, then every row; columns two spaces apart, no trailing blanks.
  std::string render() const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace tessarine::engine
