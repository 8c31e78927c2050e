// The flags of the capture pipeline in the Codex configuration file.
#pragma once

#include <optional>
#include <string>

#include "bounded_lines.h"
#include "check_budget.h"

namespace tessarine::spc {

struct CaptureFlags {
  std::optional<bool> capture_enabled;   // the feature flag: a key naming "chronicle"
  std::optional<bool> consent_accepted;  // a "chronicle" key that also names "consent"
};

struct ConfigRead {
  CaptureFlags flags;
  ReadOutcome outcome;  // how reading the file ended; flags are absent unless done
};

// Reads the flags from the TOML file at `path`, within the bounds of
// read_lines. A file that cannot be read, a file that is not TOML, or a key
// that is absent or not a boolean gives an absent flag: the check reports
// what the file says, never a guess.
ConfigRead read_capture_flags(const std::string& path, const CheckBudget& budget);

}  // namespace tessarine::spc
