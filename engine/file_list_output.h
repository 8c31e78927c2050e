// How the commands that list files print them: the rows as a JSON array, or
// as a table for people.
#pragma once

#include <vector>

#include "common_options.h"
#include "tessarine/records.h"
#include "tessarine/result.h"

namespace tessarine::engine {

// Prints the rows, or the reason there are none; returns the exit status.
int print_files(const CommonOptions& options, const Result<std::vector<TopFile>>& rows);

}  // namespace tessarine::engine
