// The data folder: where this system keeps its lasting state (the state
// database, the file index, the app's last report).
#pragma once

#include <optional>
#include <string>

#include "tessarine/result.h"

namespace tessarine {

// The data folder as an absolute path, or none when there is no usable home
// folder. It is not created here: readers must not bring it into being.
std::optional<std::string> data_dir();

// The data folder, created when it is missing, for a writer. Fails with a
// one-line reason: "no data dir" without a usable home folder, else what
// stopped the folder being made.
Result<std::string> ensure_data_dir();

}  // namespace tessarine
