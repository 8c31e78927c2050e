#include "rule_phase.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "../../fs/name_search.h"
#include "../../fs/walk_pool.h"
#include "../../numbers/saturating.h"
#include "tessarine/dir_size.h"
#include "locations.h"

namespace tessarine::junk {
namespace {

// Calls `body(i)` for every i below `count` as tasks of their own: a few
// items of very different cost (one rule searches the whole home folder,
// another measures nothing) must not share a task.
template <class Body>
void for_each_index(std::size_t count, const Body& body) {
  oneapi::tbb::parallel_for(
      oneapi::tbb::blocked_range<std::size_t>(0, count, 1),
      [&](const oneapi::tbb::blocked_range<std::size_t>& range) {
        for (std::size_t i = range.begin(); i != range.end(); ++i) body(i);
      },
      oneapi::tbb::simple_partitioner());
}

// The rule's paths that exist, in table order. Without a home folder a
// "~/" path has nowhere to point and is dropped; two locations that come to
// the same folder (a variable pointing at the default) count once.
std::vector<std::string> existing_paths(const JunkRule& rule) {
  std::vector<std::string> paths;
  for (std::string_view entry : rule.values) {
    auto path = expand_location(entry);
    if (path && path_exists(*path) &&
        std::find(paths.begin(), paths.end(), *path) == paths.end()) {
      paths.push_back(std::move(*path));
    }
  }
  return paths;
}

// Candidates of size 0 (empty, vanished or unreadable) are not hits.
std::vector<PathSize> measure(const std::vector<std::string>& candidates, KnownSizes* known) {
  std::vector<std::uint64_t> sizes(candidates.size(), 0);
  for_each_index(candidates.size(), [&](std::size_t i) {
    sizes[i] = dir_size(candidates[i]);
    if (known != nullptr) known->remember(candidates[i], sizes[i]);
  });
  std::vector<PathSize> hits;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (sizes[i] != 0) hits.push_back({candidates[i], as_bytes(sizes[i])});
  }
  return hits;
}

// One pattern per folder name of every Names rule, marked with the rule's
// index, in table order: where two rules could claim a folder, the earlier
// one does.
std::vector<FolderPattern> name_patterns() {
  const auto rules = junk_rules();
  std::vector<FolderPattern> patterns;
  for (std::uint32_t i = 0; i < rules.size(); ++i) {
    if (rules[i].detect != Detect::names) continue;
    for (std::string_view name : rules[i].values) patterns.push_back({name, {}, i});
    for (const ProductFolder& product : rules[i].products) {
      patterns.push_back({product.name, product.markers, i});
    }
  }
  return patterns;
}

// Every byte is counted once: a candidate inside another (a target inside a
// node_modules, a checkout inside the Cargo registry) belongs to the outer
// one, and a folder two rules name goes to the first.
void drop_nested(std::vector<std::vector<std::string>>& candidates) {
  std::unordered_set<std::string_view> all;
  for (const auto& list : candidates) all.insert(list.begin(), list.end());
  std::unordered_set<std::string_view> kept;
  std::vector<std::vector<std::string>> result(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (const std::string& path : candidates[i]) {
      std::string_view up = path;
      bool nested = false;
      for (auto cut = up.rfind('/'); cut != std::string_view::npos && cut > 0;
           cut = up.rfind('/')) {
        up = up.substr(0, cut);
        if (all.count(up) != 0) {
          nested = true;
          break;
        }
      }
      if (!nested && kept.insert(path).second) result[i].push_back(path);
    }
  }
  candidates = std::move(result);
}

}  // namespace

std::vector<RuleOutcome> run_rule_phase(const RulePhaseInput& input, JunkProgress& progress) {
  const auto rules = junk_rules();
  std::vector<RuleOutcome> outcomes(rules.size());
  std::vector<std::vector<std::string>> candidates(rules.size());
  walk_arena().execute([&] {
    // A Names rule searches when asked to everywhere or when it remembers
    // nothing (not even that its last search found nothing); one walk then
    // serves every rule that searches, and knows all the names so that it
    // never goes inside a match of any rule.
    bool any_search = false;
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const bool remembers = (i < input.remembered.size() && !input.remembered[i].empty()) ||
                             (i < input.found_none.size() && input.found_none[i]);
      if (rules[i].detect == Detect::names && (input.full_search || !remembers)) {
        outcomes[i].searched.emplace();
        any_search = true;
      }
    }
    if (any_search) {
      const std::vector<FolderPattern> patterns = name_patterns();
      for (FoundFolder& found : search_named_folders(input.search_root, patterns)) {
        if (auto& searched = outcomes[found.group].searched) searched->push_back(std::move(found.path));
      }
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].detect == Detect::paths) {
        candidates[i] = existing_paths(rules[i]);
      } else if (outcomes[i].searched) {
        candidates[i] = *outcomes[i].searched;
      } else if (rules[i].detect == Detect::names && i < input.remembered.size()) {
        candidates[i] = input.remembered[i];
      }
    }
    drop_nested(candidates);
    for_each_index(rules.size(), [&](std::size_t i) {
      if (rules[i].detect == Detect::extensions) return;
      outcomes[i].hits = measure(candidates[i], input.sizes);
      progress.rule_done(rules[i]);
    });
  });
  return outcomes;
}

}  // namespace tessarine::junk
