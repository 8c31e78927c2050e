/*
 * Classifies a path against the effective user id: check_own uses lstat and tests in order for a
 * link, then another owner, then group or other write bits, while shared_folder and presence use
 * stat and so follow links.
 */
#include "path_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessarine::platform {
namespace {

bool missing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

}  // namespace

PathCheck check_own(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    return missing(errno) ? PathCheck{} : PathCheck{PathTrust::blocked, errno};
  }
  if (S_ISLNK(st.st_mode)) return {PathTrust::link, 0};
  if (st.st_uid != ::geteuid()) return {PathTrust::other_owner, 0};
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {PathTrust::others_write, 0};
  return {PathTrust::own, 0};
}

bool shared_folder(const std::string& path) {
  struct stat st {};
  // A folder whose status cannot be read is treated as shared.
  if (::stat(path.c_str(), &st) != 0) return true;
  return st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

PathCheck presence(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return {PathTrust::own, 0};
  return missing(errno) ? PathCheck{} : PathCheck{PathTrust::blocked, errno};
}

}  // namespace tessarine::platform
