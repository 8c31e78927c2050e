// The junk inventory's search for folders by name (node_modules, .venv and
// the like) below the home folder: the slow step of the inventory, kept cheap
// by staying shallow, out of the big system and media folders and out of
// hidden ones.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine {

// Folders down to this depth below the root are read (the root is depth 0),
// so a match lies at most one level deeper.
inline constexpr std::uint32_t kNameSearchDepth = 4;

// The directories below `root` whose name is exactly one of `names`, in the
// order the parallel tasks finish. A match is never searched inside, so a
// folder nested in a match is not reported again. Entered are only real
// directories (a link at `root` itself is followed) on the device of `root`
// that are not hidden, not cloud-sync folders, not a trash and not named
// Library, Applications, Pictures, Movies or .git. Unreadable folders add
// nothing.
std::vector<std::string> search_dir_names(const std::string& root,
                                          std::span<const std::string_view> names);

}  // namespace tessarine
