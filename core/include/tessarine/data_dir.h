// The data folder: where this system keeps its lasting state (the state
// database, the file index, the app's last report).
#pragma once

#include <optional>
#include <string>

namespace tessarine {

// The data folder as an absolute path, or none when there is no usable home
// folder. It is not created here; whoever writes into it creates it.
std::optional<std::string> data_dir();

}  // namespace tessarine
