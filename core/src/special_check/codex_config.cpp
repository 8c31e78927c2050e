#include "codex_config.h"

#include <toml++/toml.h>

#include <string_view>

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

ConfigRead read_capture_flags(const std::string& path, const CheckBudget& budget) {
  ConfigRead read;
  std::string text;
  read.outcome = read_lines(path, true, budget, [&](std::string_view line) {
    text.append(line);
    text += '\n';
  });
  if (read.outcome.end != ReadEnd::done) return read;
  try {
    const toml::table doc = toml::parse(text, path);
    collect(doc, "", read.flags);
  } catch (const toml::parse_error&) {
    // Not TOML: nothing is known.
  }
  return read;
}

}  // namespace tessarine::spc
