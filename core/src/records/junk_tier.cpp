/*
 * Maps a junk item's confidence to one of four tiers. From the tier come its code, its title key
 * and whether it counts as safe. Per-tier sums, reclaimable bytes and the next target are built on
 * those answers.
 */
#include "tessarine/junk_tier.h"

namespace tessarine {

JunkTier junk_tier(std::uint32_t confidence) {
  // Confidence 10 or more is zero, 8 and 9 low, 5 to 7 mid, and anything below 5, 0 included,
  // advanced.
  if (confidence >= 10) return JunkTier::zero;
  if (confidence >= 8) return JunkTier::low;
  if (confidence >= 5) return JunkTier::mid;
  return JunkTier::advanced;
}

std::string_view junk_tier_code(JunkTier tier) {
  switch (tier) {
    case JunkTier::zero: return "zero";
    case JunkTier::low: return "low";
    case JunkTier::mid: return "mid";
    case JunkTier::advanced: return "adv";
  }
  // Reached only by a value outside the enumerators, which is then treated as advanced.
  return "adv";
}

std::string_view junk_tier_title_key(JunkTier tier) {
  switch (tier) {
    case JunkTier::zero: return "junk.tier.zero";
    case JunkTier::low: return "junk.tier.low";
    case JunkTier::mid: return "junk.tier.mid";
    case JunkTier::advanced: return "junk.tier.adv";
  }
  return "junk.tier.adv";
}

bool junk_tier_is_safe(JunkTier tier) {
  return tier == JunkTier::zero || tier == JunkTier::low;
}

std::vector<JunkTierSum> junk_tier_sums(const std::vector<JunkItem>& items) {
  std::vector<JunkTierSum> sums;
  // Follows the order of kJunkTiers and leaves out tiers with no items.
  for (JunkTier tier : kJunkTiers) {
    JunkTierSum sum{tier};
    for (const JunkItem& item : items) {
      if (junk_tier(item.confidence) != tier) continue;
      sum.bytes += item.bytes;
      ++sum.items;
    }
    if (sum.items > 0) sums.push_back(sum);
  }
  return sums;
}

std::int64_t junk_reclaimable_bytes(const std::vector<JunkItem>& items) {
  std::int64_t bytes = 0;
  for (const JunkItem& item : items) {
    if (junk_tier_is_safe(junk_tier(item.confidence))) bytes += item.bytes;
  }
  return bytes;
}

const JunkItem* junk_next_target(const std::vector<JunkItem>& items) {
  const JunkItem* best = nullptr;
  for (const JunkItem& item : items) {
    if (!junk_tier_is_safe(junk_tier(item.confidence))) continue;
    // The strict comparison keeps the earlier item when two safe items are the same size.
    if (best == nullptr || item.bytes > best->bytes) best = &item;
  }
  return best;
}

}  // namespace tessarine
