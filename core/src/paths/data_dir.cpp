#include "tessarine/data_dir.h"

#include "../platform/linux/data_dir.h"

namespace tessarine {

std::optional<std::string> data_dir() {
  return platform::data_dir();
}

}  // namespace tessarine
