// The per-rule phase of the inventory: every rule but the loose model files
// finds its candidate folders and measures them, all rules at once on the
// walk pool. It never touches the state database; what the database
// remembers comes in, what a search found goes out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "../../fs/known_sizes.h"
#include "junk_progress.h"
#include "tessarine/records.h"

namespace tessarine::junk {

struct RuleOutcome {
  std::vector<PathSize> hits;  // candidates of non-zero size, in candidate order
  // Every folder a name search found in this run, empty ones included; none
  // when the rule did not search.
  std::optional<std::vector<std::string>> searched;
};

struct RulePhaseInput {
  std::string search_root;   // where name searches start
  bool full_search = false;  // search even where folders are remembered
  // The folders remembered for each Names rule (indexed like junk_rules()),
  // already checked to be directories; empty for the other rules.
  std::vector<std::vector<std::string>> remembered;
  // Per rule: the last search found nothing, and the rule waits for the next
  // full search (see JunkRule::search_again_when_none).
  std::vector<bool> found_none;
  // When given, every folder measured is noted here for later walks.
  KnownSizes* sizes = nullptr;
};

// Outcomes indexed like junk_rules(); the Extensions rule's stays empty and
// does not report progress.
std::vector<RuleOutcome> run_rule_phase(const RulePhaseInput& input, JunkProgress& progress);

}  // namespace tessarine::junk
