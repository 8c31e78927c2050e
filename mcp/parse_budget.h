// What a request line costs once parsed. The parsed form of a line can take
// far more memory than its text: every "{}" in "[{},{},…]" becomes a value
// and an empty map, some eighty bytes for three, so a line within the length
// limit could still take hundreds of megabytes. Lines are weighed before
// they are built.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessarine::mcp {

// The most heap memory a parsed request may take, counted as below. A line
// of ordinary requests up to the length limit (paths, names, numbers) stays
// well within it.
inline constexpr std::size_t kParseBudget = 24 * 1024 * 1024;

// True when `text` is exactly one JSON value (white space may follow) whose
// parsed form takes at most `budget` bytes. The count follows the parser's
// events without building anything, and stops as soon as it passes the
// budget; it errs on the high side (allocator overheads, a growing array's
// spare room).
bool parses_within(std::string_view text, std::size_t budget = kParseBudget);

}  // namespace tessarine::mcp
