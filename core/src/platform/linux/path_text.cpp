/*
 * Compares paths component by component after split drops empty and "." names, so "/a//./b/" and
 * "/a/b" both give the absolute list a, b.
 */
#include "path_text.h"

#include <vector>

namespace tessarine::platform {
namespace {

struct Components {
  bool absolute = false;
  std::vector<std::string_view> names;
};

Components split(std::string_view path) {
  Components parts;
  // "/" and "" both have no names and differ only by this flag.
  parts.absolute = path.starts_with('/');
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty() && name != ".") parts.names.push_back(name);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

}  // namespace

bool same_path(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const Components left = split(a), right = split(b);
  return left.absolute == right.absolute && left.names == right.names;
}

bool path_within(std::string_view path, std::string_view folder) {
  const Components in = split(path), out = split(folder);
  // This is a component prefix, not a text prefix: "/home/me2" is not within "/home/me", and a
  // relative path is never within an absolute one.
  if (in.absolute != out.absolute || in.names.size() < out.names.size()) return false;
  for (std::size_t i = 0; i < out.names.size(); ++i) {
    if (in.names[i] != out.names[i]) return false;
  }
  return true;
}

}  // namespace tessarine::platform
