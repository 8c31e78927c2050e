// Where the model-file walk looks: the places the file index does not see.
#pragma once

#include <string>
#include <vector>

namespace tessarine::junk {

// The roots of the model-file walk: every hidden folder directly in
// `search_root` (a real directory, not a trash) and every learned heavy
// folder that is a directory, in path order, each once, none inside another
// and none inside the home trash.
std::vector<std::string> model_roots(const std::string& search_root,
                                     const std::vector<std::string>& learned_zones);

// `paths` sorted component by component, without repeats and without any
// path that lies inside another of them. "/a/b" sorts before "/a.b", so a
// folder's descendants follow it directly.
std::vector<std::string> outermost_paths(std::vector<std::string> paths);

}  // namespace tessarine::junk
