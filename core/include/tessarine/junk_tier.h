// How sure the junk inventory is that an item may go, in the four steps every
// front end shows: the one place that decides which deletion confidence lands
// where, what counts as safe to reclaim, and which item to go after next.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tessarine/records.h"

namespace tessarine {

// zero: pure derived data (10); low: derived, costs a rebuild (8, 9);
// mid: the original lives elsewhere (5 to 7); advanced: may be the only copy.
enum class JunkTier { zero, low, mid, advanced };

inline constexpr JunkTier kJunkTiers[] = {JunkTier::zero, JunkTier::low, JunkTier::mid,
                                          JunkTier::advanced};

JunkTier junk_tier(std::uint32_t confidence);

// "zero", "low", "mid" or "adv": the record's `tier` and the end of the
// tier's title key, junk.tier.<code>.
std::string_view junk_tier_code(JunkTier tier);
std::string_view junk_tier_title_key(JunkTier tier);

// Safe to clear without a second look: the zero and low tiers.
bool junk_tier_is_safe(JunkTier tier);

struct JunkTierSum {
  JunkTier tier;
  std::int64_t bytes = 0;
  std::uint64_t items = 0;
};

// The tiers that hold items, in tier order.
std::vector<JunkTierSum> junk_tier_sums(const std::vector<JunkItem>& items);

// The bytes of the items safe to clear.
std::int64_t junk_reclaimable_bytes(const std::vector<JunkItem>& items);

// The largest safe item, the first one on a tie; null when there is none.
const JunkItem* junk_next_target(const std::vector<JunkItem>& items);

}  // namespace tessarine
