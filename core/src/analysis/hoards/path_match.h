// Path comparisons the hoards need: the same folder written two ways
// ("/home/me//.cache/" and "/home/me/.cache") must count as one, without
// asking the file system (a probe of a protected folder can block).
#pragma once

#include <string>
#include <string_view>

namespace tessarine::hoards {

// Equal as text, or equal component by component: empty and "." components
// are ignored, ".." is taken literally.
bool same_path(std::string_view a, std::string_view b);

// True when `inner` is `outer` or lies below it, component by component.
bool path_within(std::string_view inner, std::string_view outer);

// `dir` joined with one entry name.
std::string child_path(std::string_view dir, std::string_view name);

}  // namespace tessarine::hoards
