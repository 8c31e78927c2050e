// Decides the content type the index stores for a file, at build time, and
// only where the name's extension leaves the type open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "../platform/linux/mime_globs.h"
#include "../platform/linux/mime_magic.h"

namespace tessarine::index {

class ContentTyper {
 public:
  // `read_contents` allows reading the first bytes of files; only sensible
  // on local disks.
  explicit ContentTyper(bool read_contents);

  // The identifier for the file `name` in the open folder `dir_fd`, whose
  // path is `path`; none when the extension decides the type already (the
  // classifier would never look at it) or nothing is known. Safe to call
  // from several threads at once.
  std::optional<std::string> type_of(std::string_view path, std::string_view name, int dir_fd);

 private:
  std::optional<std::string> mime_of(std::string_view name, int dir_fd);

  const platform::MimeGlobs& globs_;
  const bool read_contents_;
  platform::MimeSniffer sniffer_;
};

}  // namespace tessarine::index
