// Texts of the table with values in them. The table marks where a value goes
// as %1$@, %2$@ …, numbered, so that each language puts the values in the
// order its sentence needs.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "tessarine/lang.h"

namespace tessarine {

// `text` with every %N$@ replaced by the Nth of `values` (counting from 1).
// Markers without a value stay as they are; values are put in as they are,
// never read for markers themselves.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> values);
std::string fill_text(std::string_view text, std::span<const std::string_view> values);

// The table's text for `key` in `lang` (see lookup_text), filled with `values`.
std::string lookup_filled(std::string_view key, Lang lang,
                          std::initializer_list<std::string_view> values);

}  // namespace tessarine
