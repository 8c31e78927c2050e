// The progress of the hoards: one note per candidate, as it starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tessarine/lang.h"

namespace tessarine::hoards {

// start + done x span / count in whole numbers (count 0 counts as 1), at most
// 100.
std::uint32_t progress_pct(std::uint32_t start, std::uint32_t span, std::uint64_t done,
                           std::uint64_t count);

// "Measuring folders：~/.cache/pip" in the report language: every occurrence
// of the home folder's path in `path` reads "~".
std::string progress_message(Lang lang, const std::optional<std::string>& home,
                             const std::string& path);

}  // namespace tessarine::hoards
