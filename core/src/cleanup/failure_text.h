// The text a failed cleanup outcome carries. Front ends show it as it is, in
// one line of a table or a tool result, so it must never break a line, even
// for a path that holds a line feed.
#pragma once

#include <string>
#include <string_view>

namespace tessarine::cleanup {

// Every failure text begins with this.
inline constexpr std::string_view kTrashFailurePrefix = "Error during a `trash` operation: ";

// `text` in double quotes, with quotes and backslashes escaped and control
// characters written as \n, \r, \t or \xNN. Other bytes are kept as they are
// (the JSON writers make them valid UTF-8). Not named `quoted`: for a
// std::string argument, lookup would also find std::quoted wherever
// <iomanip> happens to be included.
std::string quoted_text(std::string_view text);

}  // namespace tessarine::cleanup
