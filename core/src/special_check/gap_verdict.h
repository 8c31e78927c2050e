// The verdict on whether the pipeline's billed calls (column B) show up in
// the app's usage ledger (column C).
#pragma once

#include <string>

#include "tessarine/special_check_report.h"

namespace tessarine::spc {

// The verdict and the figures it rests on. `unknown_reason` is what the
// verdict says when the call count itself is unknown and carries no reason.
//
// The rules, in order:
// - no call count: not enough data, with the count's reason;
// - no calls in the window: "no_background_calls";
// - attributable calls and a known count of matching ledger rows touched in
//   the window: "attributed_gap" when there are none, else "attributed_recorded";
// - otherwise, with the ledger's session counts known: "gap" when no session
//   was created or updated in the window (and no tokens were added, where
//   that is known), else "ledger_also_changed";
// - ledger unknown: not enough data, with the ledger's reason.
SpcGap gap_verdict(const SpcBilled& billed, const SpcLedger& ledger);

}  // namespace tessarine::spc
