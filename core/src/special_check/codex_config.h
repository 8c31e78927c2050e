// The flags of the capture pipeline in the Codex configuration file.
#pragma once

#include <optional>
#include <string>

namespace tessarine::spc {

struct CaptureFlags {
  std::optional<bool> capture_enabled;   // the feature flag: a key naming "chronicle"
  std::optional<bool> consent_accepted;  // a "chronicle" key that also names "consent"
};

// Reads the flags from the TOML file at `path`. A missing or unreadable
// file, a file that is not TOML, or a key that is absent or not a boolean
// gives an absent flag: the check reports what the file says, never a guess.
CaptureFlags read_capture_flags(const std::string& path);

}  // namespace tessarine::spc
