// The verdict in words: headline, body, detail and tint, composed from the
// verdict and its figures in the user's language.
#pragma once

#include "tessarine/lang.h"
#include "tessarine/special_check_report.h"

namespace tessarine::spc {

// Fills `gap`'s headline, body, detail and tone from its verdict and
// figures (an absent count reads 0). A verdict short of data says why, with
// `gap.reason`.
void compose_gap_texts(SpcGap& gap, Lang lang);

}  // namespace tessarine::spc
