// The places cleanup never moves, whoever asks and whatever the Trash would
// allow: moving them would take far more than anyone meant, or take the
// deletion journal itself. The home folder and every folder above it (with
// XDG_DATA_HOME elsewhere, the home folder holds no trash that would stop
// the move); the data folder, everything in it and every folder above it;
// every mount point; every trash folder and whatever lies inside one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/linux/entry_status.h"

namespace tessarine::cleanup {

class ProtectedPlaces {
 public:
  // The places as this process sees them now: the home folder and the data
  // folder, each with the folders above it.
  static ProtectedPlaces current();

  // The localisation key of the reason why the item `name` in the open
  // folder `folder_fd`, whose path is `path` (its folder resolved), may not
  // be moved; none when it may, or when it cannot be read (the move then
  // says why it failed).
  std::optional<std::string_view> refusal(int folder_fd, const std::string& name,
                                          const std::string& path) const;

 private:
  struct Identity {
    std::uint64_t dev = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  // A place and the folders above it; `self` is empty when the place does
  // not exist yet.
  struct Chain {
    std::optional<Identity> self;
    std::vector<Identity> above;
  };

  static Chain chain_of(const std::optional<std::string>& place, std::string* real);
  static bool holds(const std::vector<Identity>& list, const Identity& id);

  Chain home_;
  Chain data_;
  std::string data_real_;  // the data folder's real path, when it exists
};

}  // namespace tessarine::cleanup
