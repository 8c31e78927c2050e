// Questions to a file index: which files of at least some size, or with some
// name extensions, lie under some folders. The analyses receive the query
// operation as a parameter (`IndexQueryFn`), so tests can pass a fake and
// another platform its own index.
//
// A query hands its hits to a visitor one at a time instead of returning
// them as one list: a report digests a hundred thousand hits into a few
// totals and twenty rows, and building the list first would cost more than
// the whole rest of the report.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tessarine/result.h"

namespace tessarine {

struct IndexQuery {
  std::optional<std::int64_t> min_bytes = {};  // inclusive lower bound on the size
  std::vector<std::string> extensions = {};    // without the dot; name suffix, any case
  std::vector<std::string> scopes = {};        // folders to search; empty: the home folder
  std::uint64_t limit = 0;                     // keep at most this many hits; 0: all
};

struct IndexHit {
  std::string path;
  std::int64_t size = 0;                    // logical size; 0 when unknown
  std::optional<std::string> content_type;  // a type identifier, e.g. "public.zip-archive"
  std::optional<std::int64_t> last_used;    // seconds since 1970-01-01 UTC
};

// Receives one hit; may move from it. Returning false ends the query early.
using IndexHitVisitor = std::function<bool(IndexHit&)>;

// Runs a query: hits largest first, equal sizes in the index's own order,
// at most `limit` of them, each handed to the visitor before the next is
// read. Blocks until the index has answered. A failure means the index could
// not answer; the hits visited before it are not taken back.
using IndexQueryFn = std::function<Result<void>(const IndexQuery&, const IndexHitVisitor&)>;

// Every hit of a query, as a list.
Result<std::vector<IndexHit>> collect_hits(const IndexQueryFn& index_query,
                                           const IndexQuery& query);

// An index that answers each query with a whole list, e.g. a fake in a test.
IndexQueryFn index_from_lists(
    std::function<Result<std::vector<IndexHit>>(const IndexQuery&)> answer);

// The predicate text of a query, which failure messages quote:
// `kMDItemFSSize >= N` and/or `(kMDItemFSName == "*.ext"c || ...)` joined by
// " && ". Fails when the query has neither a size bound nor extensions.
// The text keeps the macOS metadata query's form on Linux because failure
// messages that callers and clients already read quote it; our own index
// never parses it.
Result<std::string> index_query_string(const IndexQuery& query);

}  // namespace tessarine
