/*
 * Chooses where the model-file walk starts. The roots are the search root's hidden top-level
 * directories, skipping trash folder names, plus the learned zones that are still directories. Any
 * root within the home trash is then dropped. outermost_paths sorts what is left and removes
 * repeats and nested roots, so no folder is walked twice.
 */
#include "model_roots.h"

#include <algorithm>
#include <string_view>

#include "../../fs/walker.h"
#include "../../platform/linux/path_text.h"
#include "../../platform/linux/trash_folders.h"
#include "tessarine/dir_size.h"

namespace tessarine::junk {
namespace {

// The path's components; repeated and trailing slashes make no empty ones.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // A slash at the end or repeated slashes give no empty part: "//a//b/" yields "a" and "b". The
  // loop ends once `at` passes the end.
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

bool starts_with_components(const std::vector<std::string_view>& path,
                            const std::vector<std::string_view>& prefix) {
  // Comparing whole components means "/a/bc" is not counted as inside "/a/b".
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

std::vector<std::string> hidden_top_folders(const std::string& root) {
  std::vector<std::string> folders;
  (void)list_folder(root, [&](WalkEntry& entry) {
    const std::string_view name = entry.name();
    if (name.front() != '.' || platform::is_trash_folder_name(name)) return;
    if (entry.kind() == platform::EntryKind::directory) folders.push_back(entry.path());
  });
  return folders;
}

}  // namespace

std::vector<std::string> outermost_paths(std::vector<std::string> paths) {
  // Sorting by components puts "/a/b" ([a, b]) before "/a.b" ([a.b]), since "a" is a prefix of
  // "a.b". Plain text order would put "/a.b" first, because '.' sorts below '/', and would split a
  // folder from its descendants.
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    const auto ca = components(a);
    const auto cb = components(b);
    return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end());
  });
  std::vector<std::string> kept;
  for (std::string& path : paths) {
    // Sorted this way, whatever lies inside a kept path comes right after it.
    if (!kept.empty() && starts_with_components(components(path), components(kept.back()))) {
      continue;
    }
    kept.push_back(std::move(path));
  }
  return kept;
}

std::vector<std::string> model_roots(const std::string& search_root,
                                     const std::vector<std::string>& learned_zones) {
  std::vector<std::string> roots = hidden_top_folders(search_root);
  for (const std::string& zone : learned_zones) {
    if (is_dir(zone)) roots.push_back(zone);
  }
  if (const auto trash = platform::home_trash_path()) {
    std::erase_if(roots, [&](const std::string& root) { return platform::path_within(root, *trash); });
  }
  return outermost_paths(std::move(roots));
}

}  // namespace tessarine::junk
