#include "tessarine/text_fill.h"

#include <charconv>

#include "tessarine/string_table.h"

namespace tessarine {
namespace {

// The value a marker at the start of `text` names, or nullptr when `text`
// does not start with a marker of one of `values`; `length` is then the
// marker's length.
const std::string_view* marked_value(std::string_view text,
                                     std::span<const std::string_view> values,
                                     std::size_t& length) {
  if (!text.starts_with('%')) return nullptr;
  std::size_t n = 0;
  const char* digits = text.data() + 1;
  const auto [end, ec] = std::from_chars(digits, text.data() + text.size(), n);
  if (ec != std::errc() || end == digits || n == 0 || n > values.size()) return nullptr;
  const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
  if (!rest.starts_with("$@")) return nullptr;
  length = static_cast<std::size_t>(end - text.data()) + 2;
  return &values[n - 1];
}

}  // namespace

std::string fill_text(std::string_view text, std::initializer_list<std::string_view> values) {
  return fill_text(text, std::span<const std::string_view>(values.begin(), values.size()));
}

std::string fill_text(std::string_view text, std::span<const std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = 0;
    if (const std::string_view* value = marked_value(text, values, length)) {
      out += *value;
      text.remove_prefix(length);
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

std::string lookup_filled(std::string_view key, Lang lang,
                          std::initializer_list<std::string_view> values) {
  return fill_text(lookup_text(key, lang), values);
}

}  // namespace tessarine
