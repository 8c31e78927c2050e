#include "tessarine/data_dir.h"

#include <filesystem>
#include <system_error>

#include "../platform/linux/data_dir.h"

namespace tessarine {

std::optional<std::string> data_dir() {
  return platform::data_dir();
}

Result<std::string> ensure_data_dir() {
  auto dir = data_dir();
  // Absolute by construction; checked again because SQLite would read a name
  // beginning with "file:" as a URI.
  if (!dir || !dir->starts_with('/')) return fail("no data dir");
  std::error_code error;
  std::filesystem::create_directories(*dir, error);
  if (error) return fail("cannot create " + *dir + ": " + error.message());
  return std::move(*dir);
}

}  // namespace tessarine
