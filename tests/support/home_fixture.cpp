/*
 * Builds the pretend home inside a temporary tree, making each file the given size by truncation.
 * It hands children an environment that points at that home. Teardown kills leftover children
 * before the tree itself is removed.
 */
#include "home_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "child_process.h"

namespace tessarine::testing {
namespace {

// ftruncate grows the empty file to `size` without writing any data. When given, `used` sets both
// the access and the modification time to that second.
void sized_file(const std::string& path, off_t size, std::optional<time_t> used = {}) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, size) != 0) throw std::runtime_error("cannot make " + path);
  ::close(fd);
  if (used) {
    // Entry 0 is the access time and entry 1 the modification time.
    const timespec times[2] = {{*used, 0}, {*used, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
}

}  // namespace

HomeFixture::HomeFixture() {
  sized_file(path("Videos/big.mkv"), 300000000);
  sized_file(path("Downloads/old.iso"), 150000000, 1577836800);  // 2020-01-01
  sized_file(path("Documents/notes.txt"), 2000000);
  sized_file(path(".cache/hidden.bin"), 500000000);
  sized_file(path("Documents/small.pdf"), 4096);
}

HomeFixture::~HomeFixture() { end_adopted_processes(); }

std::vector<std::string> HomeFixture::env() const {
  // XDG_DATA_HOME points at the tree's data folder, which data_path reaches through its tessarine
  // subfolder.
  return {"HOME=" + home(), "XDG_DATA_HOME=" + tree_.path("data"), "TESSARINE_LANG=en"};
}

}  // namespace tessarine::testing
