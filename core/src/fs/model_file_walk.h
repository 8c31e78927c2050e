// The junk inventory's walk for loose model files (weights in gguf,
// safetensors and similar formats) in the places the file index does not
// see: hidden folders of the home folder and heavy folders learned earlier.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/records.h"

namespace tessarine {

// Folders down to this depth below each root are read (the root is depth 0).
inline constexpr std::uint32_t kModelWalkDepth = 6;

struct ModelFileRules {
  std::span<const std::string_view> extensions;  // without the dot, matched in any ASCII case
  std::int64_t min_bytes = 0;                    // logical size (st_size), inclusive
};

// The regular files below the roots whose name ends in "." plus one of the
// extensions and whose logical size is at least `min_bytes`, with that size,
// in no set order. The roots are walked in parallel, each staying on its own
// device (a link at a root itself is followed), never following links and
// never entering cloud-sync folders or a trash. Hidden folders are entered:
// that is where model stores live. Unreadable folders add nothing.
std::vector<PathSize> find_model_files(std::span<const std::string> roots,
                                       const ModelFileRules& rules);

}  // namespace tessarine
