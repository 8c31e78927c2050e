// The junk inventory's search for folders by name (node_modules, .venv,
// target, __pycache__ and the like) below the home folder: the slow step of
// the inventory, kept cheap by being one walk for every name at once, staying
// shallow, and keeping out of the big system and media folders and out of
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

// A folder name to look for, and what must stand beside it for a folder of
// that name to count. A marker is a regular file (a link to one will do):
//   "Cargo.toml"                          a file of that name beside the folder
//   "*.csproj"                            a file beside it with that ending
//   "ProjectSettings/ProjectVersion.txt"  a path below the folder's parent
//   "/CMakeCache.txt"                     a file inside the folder itself
// With no markers the name alone is enough; with several, any one is.
struct FolderPattern {
  // Exact, or every name with this beginning when it ends in "*". A lone "*"
  // stands for any folder and takes only inside markers: such folders are
  // recognised from their own listing, once the walk is in them, so that no
  // folder costs a status call for it.
  std::string_view name;
  std::span<const std::string_view> markers;
  std::uint32_t group = 0;  // the caller's mark, handed back with each match
};

struct FoundFolder {
  std::string path;
  std::uint32_t group;
};

// The folders below `root` that match one of `patterns`, the first matching
// pattern deciding the group, in the order the parallel tasks finish. A
// folder matched by name alone or by a marker beside or inside it is never
// searched inside, so nothing nested in it is reported; one whose marker is a
// file ending ("*.csproj") is known only once its parent has been listed
// whole, by which time the walk may already have gone into it. Entered are
// only real directories (a link at `root` itself is followed) on the device
// of `root` that are not hidden, not cloud-sync folders, not a trash and not
// named Library, Applications, Pictures, Movies or .git. Unreadable folders
// add nothing.
std::vector<FoundFolder> search_named_folders(const std::string& root,
                                              std::span<const FolderPattern> patterns);

}  // namespace tessarine
