/*
 * Keeps running totals of bytes and item counts, one for all items and one per entry of kTypeKeys.
 * add and remove must get the same path, type and size, so that both land on the same slot.
 */
#include "tessarine/type_totals.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "../numbers/saturating.h"
#include "tessarine/classify_type.h"

namespace tessarine {

// One tally per key in kTypeKeys, in the same order set_type uses to find a key's slot.
TypeTotals::TypeTotals() : per_type_(std::size(kTypeKeys)) {}

void TypeTotals::add(std::string_view path, const std::optional<std::string>& content_type,
                     std::int64_t size) {
  all_.bytes = saturating_add(all_.bytes, size);
  ++all_.count;
  // Folders count toward the overall total only, never toward any type slot.
  if (content_type && *content_type == "public.folder") return;
  TypeTally& tally = per_type_[classify_type_index(path, content_type)];
  tally.bytes = saturating_add(tally.bytes, size);
  ++tally.count;
}

void TypeTotals::remove(std::string_view path, const std::optional<std::string>& content_type,
                        std::int64_t size) {
  const auto take = [size](TypeTally& tally) {
    // Clamped at zero: taking 100 bytes from a tally of 40 leaves 0, not -60.
    tally.bytes = std::max<std::int64_t>(saturating_sub(tally.bytes, size), 0);
    if (tally.count > 0) --tally.count;
  };
  take(all_);
  if (content_type && *content_type == "public.folder") return;
  take(per_type_[classify_type_index(path, content_type)]);
}

bool TypeTotals::set_type(std::string_view key, TypeTally tally) {
  const auto* found = std::find(std::begin(kTypeKeys), std::end(kTypeKeys), key);
  // An unknown key changes no tally and reports false.
  if (found == std::end(kTypeKeys)) return false;
  per_type_[static_cast<std::size_t>(found - std::begin(kTypeKeys))] = tally;
  return true;
}

}  // namespace tessarine
