// Where a junk rule's fixed path points on this machine. Tools that let the
// user move their folder by an environment variable are written as the shell
// would: "${CARGO_HOME:-~/.cargo}/registry" is the registry inside
// CARGO_HOME when that is set, else inside ~/.cargo; defaults nest
// ("${GOMODCACHE:-${GOPATH:-~/go}/pkg/mod}").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine::junk {

// The path `location` names, or none when it needs a home folder and there
// is none. A variable counts only when it holds an absolute path, as the
// tools themselves refuse or misread a relative one; one holding a list
// (GOPATH) counts by its first entry, where the tool keeps its caches.
std::optional<std::string> expand_location(std::string_view location);

// The variables `location` names, outermost first ("GOMODCACHE", then
// "GOPATH" from its default), as expand_location reads them.
std::vector<std::string> location_variables(std::string_view location);

}  // namespace tessarine::junk
