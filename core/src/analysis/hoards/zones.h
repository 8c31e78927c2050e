// The zones of the folder hoards: the folders whose subfolders are measured
// one by one. On Linux these are the stores of the XDG folders, Flatpak and
// Snap, the videos folder and finally the home folder itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessarine::hoards {

// The zones that are directories, in this order: ~/.local/share, ~/.local,
// ~/.cache, ~/.config, ~/.var/app, ~/.var, ~/snap, the videos folder, then
// `home` (when there is one, directory or not). A videos folder that is the
// home folder, or another zone, is not listed twice. A folder below the home
// folder that holds a zone without being one (~/Media for ~/Media/Videos) is
// a zone too, listed just before the zone it holds.
std::vector<std::string> hoard_zones(const std::optional<std::string>& home);

}  // namespace tessarine::hoards
