// The index query answered from index.db.

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/linux/path_text.h"
#include "../platform/ascii_lower.h"
#include "index_builder.h"
#include "index_store.h"
#include "tessarine/data_dir.h"
#include "tessarine/file_index.h"

namespace tessarine {
namespace {

// A scope as the path column spells folders: no trailing slash, except for
// the root itself. Empty for an empty scope, which matches nothing.
std::string folder_key(std::string scope) {
  platform::trim_trailing_slashes(scope);
  return scope;
}

// The statement and the values for its parameters, in order. Every value
// is bound; the text holds nothing but placeholders.
struct Plan {
  std::string sql;
  std::vector<std::string> blobs;  // scope bounds, bound as BLOBs
  std::vector<std::string> exts;   // extension columns, bound as text
  // Whole name suffixes (".tar.gz"), lower-cased: the ext column narrows the
  // rows, the suffix decides.
  std::vector<std::string> suffixes;
};

// True when `scope` holds the whole of `root`: then it holds every row, and
// the query needs no test on the path at all.
bool covers(const std::string& scope, const std::string& root) {
  if (scope.empty()) return false;
  return platform::path_within(root, scope);
}

Plan plan_for(const IndexQuery& query, const std::vector<std::string>& scopes,
              const std::string& root) {
  Plan plan;
  plan.sql = "SELECT path, size, content_type, last_used FROM files WHERE 1";
  if (query.min_bytes) plan.sql += " AND size >= ?";
  if (!query.extensions.empty()) {
    plan.sql += " AND ext IN (";
    for (std::size_t i = 0; i < query.extensions.size(); ++i) {
      const std::string ext = ascii_lower(query.extensions[i]);
      plan.sql += i == 0 ? "?" : ", ?";
      // The column holds what follows the name's last dot.
      const std::size_t dot = ext.rfind('.');
      plan.exts.push_back(dot == std::string::npos ? ext : ext.substr(dot + 1));
      plan.suffixes.push_back("." + ext);
    }
    plan.sql += ")";
  }
  const bool everything = std::any_of(scopes.begin(), scopes.end(), [&](const std::string& raw) {
    return covers(folder_key(raw), root);
  });
  if (everything) {
    plan.sql += " ORDER BY size DESC, walk_order";
    return plan;
  }
  // A path lies in a scope when it is the scope or starts with scope + "/".
  // A range on the bytes says the second exactly: everything from "S/" up
  // to "S0" ("0" follows "/"), with no LIKE wildcards to escape.
  plan.sql += " AND (0";
  for (const std::string& raw : scopes) {
    const std::string scope = folder_key(raw);
    if (scope.empty()) continue;
    const std::string below = scope == "/" ? "/" : scope + "/";
    std::string after = below;
    after.back() = '0';
    plan.sql += " OR path = ? OR (path >= ? AND path < ?)";
    plan.blobs.insert(plan.blobs.end(), {scope, below, after});
  }
  plan.sql += ") ORDER BY size DESC, walk_order";
  return plan;
}

bool name_has_suffix(std::string_view path, const std::vector<std::string>& suffixes) {
  if (suffixes.empty()) return true;
  const std::size_t slash = path.rfind('/');
  const std::string name =
      ascii_lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const std::string& suffix : suffixes) {
    if (name.size() >= suffix.size() && name.ends_with(suffix)) return true;
  }
  return false;
}

// Visits the rows one by one through a single reused hit, so the strings
// keep their buffers from row to row and a query allocates next to nothing.
// Counts the hits handed over in `visited`.
Result<void> run_query(const sqlite::Connection& db, const IndexQuery& query, const Plan& plan,
                       const IndexHitVisitor& visit, std::uint64_t& visited) {
  auto statement = sqlite::Statement::prepare(db, plan.sql);
  if (!statement) return std::unexpected(statement.error());
  int at = 1;
  if (query.min_bytes) statement->bind_int64(at++, *query.min_bytes);
  for (const std::string& ext : plan.exts) statement->bind_text(at++, ext);
  for (const std::string& bound : plan.blobs) statement->bind_blob(at++, bound);

  IndexHit hit;
  for (;;) {
    const auto row = statement->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
    statement->bytes_into(0, hit.path);
    if (!name_has_suffix(hit.path, plan.suffixes)) continue;
    hit.size = statement->int64_at(1);
    if (statement->is_null(2)) {
      hit.content_type.reset();
    } else {
      statement->bytes_into(2, hit.content_type.emplace());
    }
    hit.last_used =
        statement->is_null(3) ? std::nullopt : std::optional<std::int64_t>(statement->int64_at(3));
    ++visited;
    if (!visit(hit)) return {};
    if (query.limit != 0 && visited >= query.limit) return {};
  }
}

// Opens the index and runs the query: false when there is no index that
// opens, or when the query failed.
bool answer(const index::IndexPaths& paths, const std::string& root, const IndexQuery& query,
            const Plan& plan, const IndexHitVisitor& visit, std::uint64_t& visited) {
  auto index = index::open_index(paths, root);
  return index && run_query(index->db, query, plan, visit, visited);
}

}  // namespace

Result<void> file_index_query(const IndexQuery& query, const IndexHitVisitor& visit) {
  const auto query_string = index_query_string(query);
  if (!query_string) return std::unexpected(query_string.error());
  const auto root = index::index_root();
  std::vector<std::string> scopes = query.scopes;
  if (scopes.empty()) {
    if (!root) return fail("no home dir");
    scopes.push_back(*root);
  }
  const std::string failed = "MDQueryExecute failed for query: " + *query_string;
  const auto paths = index::index_paths();
  if (!paths || !root) return fail(failed);
  const Plan plan = plan_for(query, scopes, *root);

  std::uint64_t visited = 0;
  const auto attempt = [&]() -> std::optional<Result<void>> {
    if (answer(*paths, *root, query, plan, visit, visited)) return Result<void>{};
    // A damaged page can surface only mid-query; once hits have gone out the
    // query cannot start over, but before that a rebuild still mends it.
    if (visited > 0) return fail(failed);
    return std::nullopt;
  };
  if (auto done = attempt()) return *done;

  // No index that answers: missing, damaged, of another version or another
  // home. Build one, unless the builder we waited for has just done so.
  if (!ensure_data_dir()) return fail(failed);
  {
    const auto lock = index::acquire_build_lock(*paths);
    if (!lock) return fail(failed);
    if (auto done = attempt()) return *done;
    if (!index::build_index(*paths, *root, {})) return fail(failed);
  }
  if (auto done = attempt()) return *done;
  return fail(failed);
}

}  // namespace tessarine
