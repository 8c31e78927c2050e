/*
 * Collects, from the fixed-path rules, the environment variables their locations read, outermost
 * first.
 */
#include "tool_folder_variables.h"

#include <algorithm>

#include "junk_rules.h"
#include "locations.h"

namespace tessarine::junk {

std::vector<std::string> tool_folder_variables() {
  std::vector<std::string> names;
  for (const JunkRule& rule : junk_rules()) {
    if (rule.detect != Detect::paths) continue;
    for (std::string_view location : rule.values) {
      for (std::string& name : location_variables(location)) {
        // XDG_ variables are skipped, and a name already collected keeps its first position.
        if (name.starts_with("XDG_") || std::ranges::find(names, name) != names.end()) continue;
        names.push_back(std::move(name));
      }
    }
  }
  return names;
}

}  // namespace tessarine::junk
