#include "loose_models.h"

#include <algorithm>
#include <unordered_set>

#include "../../fs/model_file_walk.h"
#include "junk_rules.h"

namespace tessarine::junk {
namespace {

bool under_junk(const std::string& path, const std::vector<std::string>& junk_paths) {
  return std::any_of(junk_paths.begin(), junk_paths.end(),
                     [&](const std::string& junk) { return path.starts_with(junk); });
}

IndexQuery model_query() {
  IndexQuery query;
  query.min_bytes = kModelMinBytes;
  for (std::string_view ext : model_files_rule().values) query.extensions.emplace_back(ext);
  return query;  // no scopes: the home folder; limit 0: every hit
}

std::vector<PathSize> index_hits(const IndexQueryFn& index_query) {
  std::vector<PathSize> hits;
  if (!index_query) return hits;
  // A failed query adds nothing: the walk still finds what it can.
  (void)index_query(model_query(), [&hits](IndexHit& hit) {
    hits.push_back({std::move(hit.path), hit.size});
    return true;
  });
  return hits;
}

}  // namespace

std::vector<PathSize> loose_models(const IndexQueryFn& index_query,
                                   const std::vector<std::string>& walk_roots,
                                   const std::vector<std::string>& junk_paths) {
  std::vector<PathSize> models;
  std::unordered_set<std::string> listed;
  for (PathSize& hit : index_hits(index_query)) {
    if (under_junk(hit.path, junk_paths)) continue;
    listed.insert(hit.path);
    models.push_back(std::move(hit));
  }
  // The walk sees hidden folders the index skips, but a learned zone may
  // well be indexed too: a file both found is listed once.
  const ModelFileRules rules{model_files_rule().values, kModelMinBytes};
  for (PathSize& hit : find_model_files(walk_roots, rules)) {
    if (under_junk(hit.path, junk_paths) || !listed.insert(hit.path).second) continue;
    models.push_back(std::move(hit));
  }
  std::stable_sort(models.begin(), models.end(),
                   [](const PathSize& a, const PathSize& b) { return a.bytes > b.bytes; });
  return models;
}

}  // namespace tessarine::junk
