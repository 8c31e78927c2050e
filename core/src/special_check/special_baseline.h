// The special check's baseline: what the folders and the ledger held when
// the user last pressed "reset", so that a later check reports exact
// changes since then. Kept as one JSON file in the data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "tessarine/result.h"

namespace tessarine::spc {

// A ledger thread as the baseline saw it.
struct ThreadMark {
  std::int64_t tokens = 0;
  std::int64_t updated_at = 0;
  bool operator==(const ThreadMark&) const = default;
};

struct Baseline {
  std::int64_t saved_at = 0;  // seconds since 1970
  // The folders it was measured in: figures taken elsewhere cannot be set
  // against it.
  std::string codex_home;
  std::string temp_dir;
  // Folder figures at that time; none where they could not be measured.
  std::optional<std::int64_t> cache_bytes;
  std::optional<std::int64_t> ocr_files;
  std::optional<std::int64_t> summaries;
  // Each ledger thread then, by id; none when the ledger could not be read.
  std::optional<std::unordered_map<std::string, ThreadMark>> threads;
};

// The baseline file's path in `data_dir`.
std::string baseline_path(const std::string& data_dir);

// The saved baseline, or none when there is none or it cannot be read (a
// damaged file, or one written in an earlier form, counts as none: a new
// reset replaces it).
std::optional<Baseline> load_baseline(const std::string& path);

// Writes `baseline` in one step, creating the data folder if needed.
Result<void> save_baseline(const std::string& path, const Baseline& baseline);

}  // namespace tessarine::spc
