// The full disk report: the fast report plus everything that needs a walk of
// the disk (the junk inventory and the folder hoards), the space no
// measurement accounts for, and the total freed so far through cleanup.
#pragma once

#include "tessarine/index_query.h"
#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/records.h"
#include "tessarine/result.h"

namespace tessarine {

// The full rule: the index looks incomplete when the hoards measured more
// than 20 GB and the index accounts for less than a tenth of that.
bool index_degraded_full(std::int64_t hoards_measured_bytes, std::int64_t index_total_bytes);

// Used space that neither the hoards' measurement nor purgeable space
// accounts for, never below 0.
std::int64_t unmeasured_bytes(std::int64_t used, std::int64_t hoards_measured,
                              std::int64_t purgeable);

// Fails only when the volume cannot be measured. Progress messages come in
// the order types, top, forgotten (all below 25%), the junk inventory's
// (25-60%), the hoards' (60-99%), done (100%); the sink must accept calls
// from several threads at once. With `row_check`, the rows listed from the
// index (the largest and forgotten files, the loose model files) are checked
// against the disk first, as the fast report's are.
Result<Report> full_report(const IndexQueryFn& index_query, Lang lang, const ProgressSink& progress,
                           const RowCheckFn& row_check = {});

}  // namespace tessarine
