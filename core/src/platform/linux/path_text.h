// Paths as text, the POSIX way: one separator, "/", and a root of its own.
// Every join, trim and containment test of the core goes through these, so
// that a platform with other rules changes them in one place.
#pragma once

#include <string>
#include <string_view>

namespace tessarine::platform {

// `path` without its trailing slashes; the root stays "/".
inline std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

inline void trim_trailing_slashes(std::string& path) {
  path.resize(without_trailing_slashes(path).size());
}

// `name` inside the folder `dir`, one slash between them whatever `dir` ends
// with; an empty `dir` is the root.
inline std::string join_path(std::string_view dir, std::string_view name) {
  dir = without_trailing_slashes(dir);
  std::string path;
  path.reserve(dir.size() + 1 + name.size());
  path = dir;
  if (path != "/") path += '/';
  path += name;
  return path;
}

// The same folder written two ways ("/home/me//.cache/" and
// "/home/me/.cache") counts as one, without asking the file system (asking
// about a protected folder can block): equal as text, or equal component by
// component, with empty and "." components ignored and ".." taken literally.
bool same_path(std::string_view a, std::string_view b);

// True when `path` is `folder` or lies below it, component by component as
// for same_path.
bool path_within(std::string_view path, std::string_view folder);

}  // namespace tessarine::platform
