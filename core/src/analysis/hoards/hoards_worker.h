// The measurement the hoards' worker thread runs from start to end: zones,
// candidates, learned zones, the parallel phase, then the report.
#pragma once

#include "channel.h"
#include "hoards_job.h"
#include "tessarine/records.h"

namespace tessarine::hoards {

// Builds the complete report. The state database is opened on this thread
// and used only before and after the parallel phase; without it, no learned
// zones are measured, forgotten or recorded. `elapsed_ms` is left to the
// caller, who knows when the call began.
HoardReport measure_hoards(const HoardsJob& job, const Sender<ProgressNote>& progress);

}  // namespace tessarine::hoards
