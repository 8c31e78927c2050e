#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarine::engine {

// A size as people type it: plain bytes ("1048576"), or a number with a unit,
// KB/MB/GB/TB in base 1000 or KiB/MiB/GiB/TiB in base 1024 ("10MB", "1.5 GiB"),
// units in any case. nullopt for anything else or a size beyond 2^63-1.
std::optional<std::int64_t> parse_size(std::string_view text);

}  // namespace tessarine::engine
