#include "codex_config.h"

#include <string_view>
#include <toml++/toml.h>

#include "../platform/ascii_lower.h"

namespace tessarine::spc {
namespace {

bool names(std::string_view key, std::string_view word) {
  return ascii_lower(key).find(word) != std::string::npos;
}

// Collects the boolean keys below `table` whose dotted path names
// "chronicle": the flags live in [features] today, but a later release may
// move them into a table of their own.
void collect(const toml::table& table, const std::string& path, CaptureFlags& flags) {
  for (const auto& [key, node] : table) {
    const std::string full = path.empty() ? std::string(key.str()) : path + "." + std::string(key.str());
    if (const toml::table* inner = node.as_table()) {
      collect(*inner, full, flags);
      continue;
    }
    const auto value = node.value<bool>();
    if (!value || !node.is_boolean() || !names(full, "chronicle")) continue;
    std::optional<bool>& flag = names(full, "consent") ? flags.consent_accepted : flags.capture_enabled;
    // Two keys for one flag: on wins, the pipeline may run.
    flag = flag.value_or(false) || *value;
  }
}

}  // namespace

CaptureFlags read_capture_flags(const std::string& path) {
  CaptureFlags flags;
  try {
    const toml::table doc = toml::parse_file(path);
    collect(doc, "", flags);
  } catch (const toml::parse_error&) {
    // Missing, unreadable or not TOML: nothing is known.
  }
  return flags;
}

}  // namespace tessarine::spc
