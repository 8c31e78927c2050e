// The content half of MIME detection: libmagic reads the first bytes of a file
// and names its MIME type from the signatures it knows.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tessarine::platform {

// Lends libmagic handles to the threads that ask (a handle is not safe to
// share), at most one per processor, loaded on first need and closed with
// the sniffer. Reads at most the first 64 KiB of a file, and never changes
// its access time.
class MimeSniffer {
 public:
  MimeSniffer();
  ~MimeSniffer();
  MimeSniffer(const MimeSniffer&) = delete;
  MimeSniffer& operator=(const MimeSniffer&) = delete;

  // The MIME type of the regular file `name` in the open directory `dir_fd`
  // ("application/zip"), or none when it cannot be read or libmagic cannot
  // be loaded. Safe to call from several threads at once.
  std::optional<std::string> mime_of(int dir_fd, const char* name);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace tessarine::platform
