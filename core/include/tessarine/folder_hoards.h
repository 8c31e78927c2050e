// The folder hoards: where the home folder's space sits, folder by folder,
// measured on disk, including what the file index never sees (application
// stores, caches, backups, piles of small files). Lists folders of at least
// 1 GiB, the places that could not be read, and whether the measurement
// finished in time.
//
// Reading a protected folder can block, so the measurement runs on a worker
// thread of its own under an overall time limit, and each candidate folder is
// first probed on a throw-away thread with a short limit. Heavy folders are
// remembered as learned zones in the state database.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/records.h"

namespace tessarine {

// What trying a candidate folder finds, and so what becomes of it: readable
// folders are measured; locked ones (permission refused, or no answer in
// time) are listed as locked; the rest (gone, not a folder) are skipped.
enum class FolderAccess { readable, locked, skipped };

// The limits and the two operations the hoards run on each candidate. The
// defaults are the real ones; tests shorten the waits or stand in for the
// disk.
struct HoardsSettings {
  std::chrono::milliseconds overall_wait{60000};
  std::chrono::milliseconds result_grace{500};
  std::chrono::milliseconds probe_wait{2000};
  std::chrono::milliseconds progress_poll{200};
  // Tries to open the folder; may block (that is what the probe wait is for).
  std::function<FolderAccess(const std::string& path)> probe;    // default: open it
  // The folder's size; default: dir_size.
  std::function<std::uint64_t(const std::string& path)> measure;
};

// Never fails; at worst returns an incomplete report (`complete` false) once
// the overall wait is over, while the worker finishes in the background.
// `progress` is always called on the calling thread.
HoardReport folder_hoards(Lang lang, const ProgressSink& progress, std::uint32_t progress_start,
                          std::uint32_t progress_span, const HoardsSettings& settings = {});

}  // namespace tessarine
