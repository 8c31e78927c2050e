// The bridge between queries that visit hits and callers or fakes that deal
// in whole lists.

#include "tessarine/index_query.h"

namespace tessarine {

Result<std::vector<IndexHit>> collect_hits(const IndexQueryFn& index_query,
                                           const IndexQuery& query) {
  std::vector<IndexHit> hits;
  auto answered = index_query(query, [&hits](IndexHit& hit) {
    hits.push_back(std::move(hit));
    return true;
  });
  if (!answered) return std::unexpected(answered.error());
  return hits;
}

IndexQueryFn index_from_lists(
    std::function<Result<std::vector<IndexHit>>(const IndexQuery&)> answer) {
  return [answer = std::move(answer)](const IndexQuery& query,
                                      const IndexHitVisitor& visit) -> Result<void> {
    auto hits = answer(query);
    if (!hits) return std::unexpected(hits.error());
    std::uint64_t given = 0;
    for (IndexHit& hit : *hits) {
      if (query.limit != 0 && given++ >= query.limit) break;
      if (!visit(hit)) break;
    }
    return {};
  };
}

bool hit_still_holds(const RowCheckFn& check, IndexHit& hit,
                     std::optional<std::int64_t> min_bytes) {
  if (!check) return true;
  if (!check(hit)) return false;
  return !min_bytes || hit.size >= *min_bytes;
}

IndexQueryFn checked_index(IndexQueryFn index_query, RowCheckFn check) {
  if (!check) return index_query;
  return [index_query = std::move(index_query), check = std::move(check)](
             const IndexQuery& query, const IndexHitVisitor& visit) -> Result<void> {
    // A dropped hit must make room for a later one: the limit is counted
    // here, over the hits that hold, not by the index.
    IndexQuery unlimited = query;
    unlimited.limit = 0;
    std::uint64_t given = 0;
    return index_query(unlimited, [&](IndexHit& hit) {
      if (!hit_still_holds(check, hit, query.min_bytes)) return true;
      ++given;
      return visit(hit) && (query.limit == 0 || given < query.limit);
    });
  };
}

}  // namespace tessarine
