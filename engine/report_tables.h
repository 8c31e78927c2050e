// Readable tables of the records, shared by every command that prints them
// for people.
#pragma once

#include <string>
#include <vector>

#include "tessarine/lang.h"
#include "tessarine/records.h"

namespace tessarine::engine {

// Size, type, last used and path of each file; `cli.no_results` when empty.
std::string files_table(const std::vector<TopFile>& files, Lang lang);

// Type, size and count of each slice; `cli.no_results` when empty.
std::string types_table(const std::vector<TypeSlice>& types, Lang lang);

// The volume's capacity, then used and free space (and purgeable space
// where the system has any), one line each.
std::string volume_lines(const VolumeInfo& volume, Lang lang);

}  // namespace tessarine::engine
