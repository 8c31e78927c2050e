/*
 * Loads the configuration through read_lines, following a link, and rebuilds its text with a line
 * feed after each line. It then parses the text as TOML and picks two booleans by dotted path. A
 * reading that ends early returns before parsing, so both flags stay absent.
 */
#include "codex_config.h"

#include <toml++/toml.h>

#include <sstream>
#include <string_view>

namespace tessarine::spc {
namespace {

std::optional<bool> boolean_at(const toml::table& doc, const char* dotted) {
  const toml::node_view<const toml::node> node = doc.at_path(dotted);
  // A key present with another type gives no flag, not false.
  if (!node || !node.is_boolean()) return std::nullopt;
  return node.value<bool>();
}

std::string describe(const toml::parse_error& error) {
  std::ostringstream text;
  // The error's start position is appended as line:column.
  text << error.description() << " (" << error.source().begin.line << ":" << error.source().begin.column << ")";
  return text.str();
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
    read.flags.capture_enabled = boolean_at(doc, kFeatureFlagKey);
    read.flags.consent_accepted = boolean_at(doc, kConsentKey);
  } catch (const toml::parse_error& error) {
    read.parse_error = describe(error);
  }
  return read;
}

}  // namespace tessarine::spc
