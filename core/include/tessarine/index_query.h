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

// Checks one hit against the disk just before it is listed, refreshing it in
// place: its size as found and, when the hit had a last-used time, the one
// found. False when its file is gone or is no longer a regular file. An
// index is a record of the past (a build may be hours old, a file removed
// outside this program stays in it), so an answer checks the few rows it
// returns, never every hit of a query.
using RowCheckFn = std::function<bool(IndexHit&)>;

// The hit as the disk has it now: false when `check` finds its file gone, or
// smaller now than `min_bytes`. Always true without a check.
bool hit_still_holds(const RowCheckFn& check, IndexHit& hit, std::optional<std::int64_t> min_bytes);

// A query whose every hit is checked before the visitor sees it: hits that
// no longer hold are skipped and the next taken, up to the query's limit.
// Hits come in the index's order, so a size found changed may break
// "largest first": callers that list them sort again. Meant for queries that
// return every hit they visit; without a check, `index_query` itself.
IndexQueryFn checked_index(IndexQueryFn index_query, RowCheckFn check);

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
