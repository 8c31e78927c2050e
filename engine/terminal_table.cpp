/*
 * Measures UTF-8 text in terminal columns. truncate_to_width uses that measure to cut text with an
 * ellipsis, and render uses it to widen each column to its widest heading or cell, pad cells left
 * or right, and trim trailing blanks.
 */
#include "terminal_table.h"

#include <algorithm>
#include <clocale>
#include <cwchar>

namespace tessarine::engine {

std::size_t display_width(std::string_view text) {
  // Widths come from the C library's Unicode tables; C.UTF-8 is always there.
  static const bool utf8_ctype = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  std::mbstate_t state{};
  std::size_t width = 0;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    wchar_t c;
    const std::size_t n = utf8_ctype ? std::mbrtowc(&c, at, static_cast<std::size_t>(end - at), &state)
                                     : static_cast<std::size_t>(-1);
    // A NUL, an invalid byte or a cut-short sequence counts one column and resets the decoder, so
    // bad input still gets a width.
    if (n == 0 || n > static_cast<std::size_t>(end - at)) {  // NUL, invalid or cut short
      state = {};
      ++at;
      ++width;
      continue;
    }
    const int w = ::wcwidth(c);
    // Characters where wcwidth gives 0 or -1 add nothing.
    width += w > 0 ? static_cast<std::size_t>(w) : 0;
    at += n;
  }
  return width;
}

std::string truncate_to_width(std::string_view text, std::size_t columns) {
  if (display_width(text) <= columns) return std::string(text);
  std::string out;
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    // Sequence length comes from the lead byte; a stray continuation byte counts as a one-byte
    // step.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string_view ch = text.substr(i, length);
    const std::size_t w = display_width(ch);
    // The +1 holds back a column for the ellipsis: with columns 5 and "abcdefg", "abcd" is kept,
    // giving "abcd…".
    if (width + w + 1 > columns) break;  // keep a column for the ellipsis
    out += ch;
    width += w;
    i += length;
  }
  return out + "\u2026";
}

std::string TerminalTable::render() const {
  std::vector<std::size_t> widths(columns_.size(), 0);
  for (std::size_t i = 0; i < columns_.size(); ++i) widths[i] = display_width(columns_[i].heading);
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], display_width(row[i]));
    }
  }

  std::string out;
  const auto line = [&](const auto& cell_at) {
    std::string text;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::string& cell = cell_at(i);
      // Never negative, because each entry in widths is the column's maximum, measured with the
      // same function.
      const std::string pad(widths[i] - display_width(cell), ' ');
      if (i > 0) text += "  ";
      text += columns_[i].align == Align::right ? pad + cell : cell + pad;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text;
    out += '\n';
  };
  line([&](std::size_t i) -> const std::string& { return columns_[i].heading; });
  static const std::string kEmpty;
  for (const auto& row : rows_) {
    // Missing cells render as blanks; cells beyond the column count are dropped.
    line([&](std::size_t i) -> const std::string& { return i < row.size() ? row[i] : kEmpty; });
  }
  return out;
}

}  // namespace tessarine::engine
