/*
 * Builds a per-test folder tree under a mkdtemp root, with folders, files of really written bytes,
 * sparse files and links, all resolved through path() against that root, and removes it all in the
 * destructor.
 */
#include "temp_tree.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tessarine::testing {
namespace fs = std::filesystem;

std::string memory_temp_dir() {
  return ::access("/dev/shm", W_OK | X_OK) == 0 && fs::is_directory("/dev/shm")
             ? "/dev/shm"
             : fs::temp_directory_path().string();
}

TempTree::TempTree() : TempTree(fs::temp_directory_path().string()) {}

TempTree::TempTree(const std::string& base) {
  std::string pattern = (fs::path(base) / "tessarine-tree-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder as 0700, hence keeping pattern as
  // the root and widening it to 0755.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  ::chmod(pattern.c_str(), 0755);
  root_ = pattern;
}

TempTree::~TempTree() {
  // Folders a test made unreadable must be opened up again to be removed.
  std::error_code ec;
  // Errors go to ec and unreadable folders are skipped, so the destructor never throws; links are
  // left alone so chmod never follows one out of the tree.
  for (auto it = fs::recursive_directory_iterator(
           root_, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
  }
  fs::remove_all(root_, ec);
}

std::string TempTree::path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void TempTree::dir(std::string_view relative) const {
  fs::create_directories(path(relative));
}

void TempTree::file(std::string_view relative, std::size_t bytes) const {
  const std::string p = path(relative);
  fs::create_directories(fs::path(p).parent_path());
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + p);
  // Writes in 64 KiB chunks: the default 4096 bytes is one write, while 100000 bytes takes 65536
  // then 34464.
  const std::string chunk(64 * 1024, 'x');
  for (std::size_t left = bytes; left > 0;) {
    const std::size_t n = std::min(left, chunk.size());
    if (::write(fd, chunk.data(), n) != static_cast<ssize_t>(n)) throw std::runtime_error("write");
    left -= n;
  }
  ::fsync(fd);  // so the blocks are allocated, not merely reserved
  ::close(fd);
}

void TempTree::sparse_file(std::string_view relative, std::uint64_t logical,
                           std::size_t written) const {
  const std::string p = path(relative);
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + p);
  const std::string data(written, 'y');
  // The data lands mid-file: logical 1048576 with written 4096 puts it at offset 524288, and
  // ftruncate then sets the size, leaving holes on both sides.
  if (::pwrite(fd, data.data(), data.size(), static_cast<off_t>(logical / 2)) < 0 ||
      ::ftruncate(fd, static_cast<off_t>(logical)) != 0) {
    throw std::runtime_error("sparse file");
  }
  ::fsync(fd);
  ::close(fd);
}

void TempTree::symlink(std::string_view target, std::string_view relative) const {
  fs::create_symlink(std::string(target), path(relative));
}

void TempTree::hard_link(std::string_view existing, std::string_view relative) const {
  fs::create_hard_link(path(existing), path(relative));
}

std::uint64_t TempTree::allocated(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return 0;
  // st_blocks counts 512-byte units whatever the block size; lstat measures a link itself, and a
  // missing path gives 0.
  return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

}  // namespace tessarine::testing
