// Cleanup: the only operation that changes the disk. It moves exactly the
// paths it is given, in order, to the user's Trash (from where the desktop's
// own tools can restore them), measures each just before the move, and
// records every successful move in the deletion journal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/lang.h"
#include "tessarine/records.h"

namespace tessarine {

// Moves that happened but could not be recorded in the deletion journal (its
// database could not be opened or written: a read-only or full data folder),
// and the first reason why. Later reports will not count them as freed.
struct JournalGap {
  std::uint64_t moves = 0;
  std::string reason;
};

// Moves whose rows could not be taken out of the file index (it could not be
// opened for writing, or was locked too long), and the first reason why.
// Answers from the index drop rows whose file is gone anyway; the index's
// totals keep counting these until the next build.
struct IndexGap {
  std::uint64_t moves = 0;
  std::string reason;
};

// Each path succeeds or fails on its own; a failure never stops the rest.
// `source` is written to the journal as who asked ("mcp" for the MCP server).
// Failures are told in `lang` where the reason is ours (after the fixed
// English prefix that callers and clients look for). After each move, the
// file index forgets what was moved. A front end that can say so passes
// `gap` to learn what the journal missed, and `index_gap` what the index did.
//
// Some places are never moved, whoever asks: the root folder, the home
// folder and every folder above it, the data folder with what it holds and
// every folder above it, every mount point, and every trash folder with what
// lies inside one.
DeleteResult clean_paths(const std::vector<std::string>& paths, std::string_view source, Lang lang,
                         JournalGap* gap = nullptr, IndexGap* index_gap = nullptr);

}  // namespace tessarine
