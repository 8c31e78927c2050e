// UTF-8 checks. Paths on Linux are arbitrary bytes, while JSON text must be
// UTF-8; every text that enters a record's JSON passes through utf8_lossy.
#pragma once

#include <string>
#include <string_view>

namespace tessarine {

bool is_valid_utf8(std::string_view bytes);

// Returns `bytes` with every ill-formed sequence replaced by U+FFFD, one
// replacement per maximal ill-formed subpart (the Unicode recommendation,
// which is also what browsers do).
std::string utf8_lossy(std::string_view bytes);

}  // namespace tessarine
