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

}  // namespace tessarine
