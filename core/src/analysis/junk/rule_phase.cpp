#include "rule_phase.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <algorithm>
#include <limits>

#include "../../fs/name_search.h"
#include "../../fs/walk_pool.h"
#include "../../numbers/saturating.h"
#include "tessarine/dir_size.h"
#include "tessarine/home_dir.h"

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
// "~/" path has nowhere to point and is dropped.
std::vector<std::string> existing_paths(const JunkRule& rule) {
  std::vector<std::string> paths;
  for (std::string_view entry : rule.values) {
    auto path = expand_home(std::string(entry));
    if (path && path_exists(*path)) paths.push_back(std::move(*path));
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

RuleOutcome run_rule(const JunkRule& rule, const RulePhaseInput& input,
                     const std::vector<std::string>& remembered) {
  RuleOutcome outcome;
  if (rule.detect == Detect::paths) {
    outcome.hits = measure(existing_paths(rule), input.sizes);
  } else if (input.full_search || remembered.empty()) {
    outcome.searched = search_dir_names(input.search_root, rule.values);
    outcome.hits = measure(*outcome.searched, input.sizes);
  } else {
    outcome.hits = measure(remembered, input.sizes);
  }
  return outcome;
}

}  // namespace

std::vector<RuleOutcome> run_rule_phase(const RulePhaseInput& input, JunkProgress& progress) {
  const auto rules = junk_rules();
  std::vector<RuleOutcome> outcomes(rules.size());
  static const std::vector<std::string> kNone;
  walk_arena().execute([&] {
    for_each_index(rules.size(), [&](std::size_t i) {
      if (rules[i].detect == Detect::extensions) return;
      const auto& remembered = i < input.remembered.size() ? input.remembered[i] : kNone;
      outcomes[i] = run_rule(rules[i], input, remembered);
      progress.rule_done(rules[i]);
    });
  });
  return outcomes;
}

}  // namespace tessarine::junk
