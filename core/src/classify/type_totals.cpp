#include "tessarine/type_totals.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "tessarine/classify_type.h"

namespace tessarine {

std::int64_t add_sizes(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

TypeTotals::TypeTotals() : per_type_(std::size(kTypeKeys)) {}

void TypeTotals::add(std::string_view path, const std::optional<std::string>& content_type,
                     std::int64_t size) {
  all_.bytes = add_sizes(all_.bytes, size);
  ++all_.count;
  if (content_type && *content_type == "public.folder") return;
  TypeTally& tally = per_type_[classify_type_index(path, content_type)];
  tally.bytes = add_sizes(tally.bytes, size);
  ++tally.count;
}

bool TypeTotals::set_type(std::string_view key, TypeTally tally) {
  const auto* found = std::find(std::begin(kTypeKeys), std::end(kTypeKeys), key);
  if (found == std::end(kTypeKeys)) return false;
  per_type_[static_cast<std::size_t>(found - std::begin(kTypeKeys))] = tally;
  return true;
}

}  // namespace tessarine
