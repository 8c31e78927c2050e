// The flags of the capture pipeline in the Codex configuration file.
#pragma once

#include <optional>
#include <string>

#include "bounded_lines.h"
#include "check_budget.h"

namespace tessarine::spc {

// The keys, as `codex features enable chronicle` writes the first one.
inline constexpr const char* kFeatureFlagKey = "features.chronicle";
inline constexpr const char* kConsentKey = "features.chronicle_consent_accepted";

struct CaptureFlags {
  std::optional<bool> capture_enabled;   // [features] chronicle
  std::optional<bool> consent_accepted;  // [features] chronicle_consent_accepted
};

struct ConfigRead {
  CaptureFlags flags;
  ReadOutcome outcome;      // how reading the file ended; flags are absent unless done
  std::string parse_error;  // the file was read but is not TOML: the parser's description
};

// Reads the flags from the TOML file at `path`, within the bounds of
// read_lines. Each flag is read at its own key and nowhere else; a file
// that cannot be read, a file that is not TOML, or a key that is absent or
// not a boolean gives an absent flag: the check reports what the file says,
// never a guess.
ConfigRead read_capture_flags(const std::string& path, const CheckBudget& budget);

}  // namespace tessarine::spc
