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

// The junk inventory by risk tier (confidence 10, 8-9, 5-7, 1-4), each tier
// with its categories and what it frees.
std::string junk_tables(const JunkReport& junk, Lang lang);

// The heaviest folders, then the places that could not be measured.
std::string hoards_tables(const HoardReport& hoards, Lang lang);

// The whole one-page report.
std::string full_report_text(const Report& report, Lang lang);

}  // namespace tessarine::engine
