// Cutting what a client sent before it is said back. An answer that quotes a
// method name, a tool name or a path as given would otherwise grow with the
// request; cut, no such quote makes an answer line longer than clients read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessarine::mcp {

// The most bytes of a client's string an answer quotes.
inline constexpr std::size_t kEchoLimit = 1024;

// `text` as it stands when it has at most kEchoLimit bytes; else its first
// kEchoLimit bytes (fewer when that would split a UTF-8 sequence) and "…".
std::string echo_cut(std::string_view text);

}  // namespace tessarine::mcp
