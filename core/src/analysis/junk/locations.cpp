#include "locations.h"

#include "../../platform/env.h"
#include "../../platform/linux/path_text.h"
#include "tessarine/home_dir.h"

namespace tessarine::junk {
namespace {

// The position of the "}" closing the "${" at `open`, minding nested ones.
std::size_t closing_brace(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text.compare(i, 2, "${") == 0) {
      ++depth;
      ++i;
    } else if (text[i] == '}' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// A variable's folder as the tools read it, from the environment.
std::optional<std::string> variable(std::string_view name) {
  const auto value = platform::env_text(std::string(name).c_str());
  if (!value) return std::nullopt;
  std::string_view text = *value;
  text = text.substr(0, text.find(':'));
  if (text.empty() || text.front() != '/') return std::nullopt;
  return std::string(text);
}

// The one reading of the template: `lookup(name)` gives a variable's
// folder, or none to fall back on its default.
template <class Lookup>
std::optional<std::string> expand(std::string_view location, Lookup& lookup) {
  if (location.substr(0, 2) != "${") return expand_home(std::string(location));
  const std::size_t close = closing_brace(location, 0);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inner = location.substr(2, close - 2);
  const std::size_t dash = inner.find(":-");
  const std::string_view rest = location.substr(close + 1);
  std::optional<std::string> base = lookup(inner.substr(0, dash));
  if (!base && dash != std::string_view::npos) base = expand(inner.substr(dash + 2), lookup);
  if (!base) return std::nullopt;
  platform::trim_trailing_slashes(*base);
  return *base + std::string(rest);
}

}  // namespace

std::optional<std::string> expand_location(std::string_view location) {
  return expand(location, variable);
}

std::vector<std::string> location_variables(std::string_view location) {
  // With every variable unset, the expansion asks for each in turn, down
  // through the defaults: the names are those the expansion itself reads.
  std::vector<std::string> names;
  const auto unset = [&](std::string_view name) -> std::optional<std::string> {
    names.emplace_back(name);
    return std::nullopt;
  };
  (void)expand(location, unset);
  return names;
}

}  // namespace tessarine::junk
