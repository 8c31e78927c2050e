// The parallel phase of the hoards: every candidate probed, then measured,
// as tasks on the shared walk pool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "channel.h"
#include "hoards_job.h"

namespace tessarine::hoards {

struct CandidateResult {
  FolderAccess access = FolderAccess::skipped;
  std::uint64_t bytes = 0;  // measured only when readable, then even when 0
};

// One result per candidate, in the candidates' order. Each task first sends
// its progress note, then probes, then measures a readable folder.
std::vector<CandidateResult> measure_candidates(const std::vector<std::string>& candidates,
                                                const HoardsJob& job,
                                                const std::optional<std::string>& home,
                                                const Sender<ProgressNote>& progress);

}  // namespace tessarine::hoards
