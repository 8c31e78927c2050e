#include "tessarine/junk_inventory.h"

#include <chrono>
#include <optional>
#include <utility>

#include "junk/junk_progress.h"
#include "junk/junk_rules.h"
#include "junk/junk_summary.h"
#include "junk/loose_models.h"
#include "junk/model_roots.h"
#include "junk/rule_phase.h"
#include "../fs/known_sizes.h"
#include "tessarine/clock.h"
#include "tessarine/dir_size.h"
#include "tessarine/home_dir.h"
#include "tessarine/state_db.h"
#include "tessarine/string_table.h"

namespace tessarine {
namespace {

using junk::Detect;
using junk::RuleOutcome;

// A full search runs on the 1st, 11th, 21st... run, so that folders created
// since the last one are found at most nine runs later.
constexpr std::int64_t kFullSearchEvery = 10;

// Counts this run and says whether it is one that searches everywhere. Every
// statement may fail on its own: a counter that cannot be read is 0.
bool count_run(StateDb& db) {
  (void)db.ensure_junk_dirs_table();
  (void)db.bump_junk_tick(now_seconds());
  return db.junk_tick() % kFullSearchEvery == 1;
}

// The one row a rule keeps for a search that found nothing, when it waits
// for the next full search: no folder has an empty path.
constexpr std::string_view kFoundNone = "";

// What the database remembers for each Names rule, keeping only folders that
// are still there, and which rules found nothing last time.
void read_remembered(StateDb* db, junk::RulePhaseInput& input) {
  const auto rules = junk::junk_rules();
  input.remembered.assign(rules.size(), {});
  input.found_none.assign(rules.size(), false);
  if (db == nullptr) return;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].detect != Detect::names) continue;
    for (std::string& path : db->junk_dirs(rules[i].id)) {
      if (path == kFoundNone && !rules[i].search_again_when_none) {
        input.found_none[i] = true;
      } else if (is_dir(path)) {
        input.remembered[i].push_back(std::move(path));
      }
    }
  }
}

// Replaces the remembered folders of every rule that searched. A search that
// found nothing leaves the rule with none, so the next run searches again,
// or with the row that says so, for a rule that waits for the full search.
void remember_searches(StateDb& db, const std::vector<RuleOutcome>& outcomes) {
  const auto rules = junk::junk_rules();
  const std::int64_t now = now_seconds();
  const std::vector<std::string> found_none{std::string(kFoundNone)};
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (!outcomes[i].searched) continue;
    const bool none = outcomes[i].searched->empty() && !rules[i].search_again_when_none;
    (void)db.replace_junk_dirs(rules[i].id, none ? found_none : *outcomes[i].searched, now);
  }
}

std::vector<std::string> junk_paths(const std::vector<RuleOutcome>& outcomes) {
  std::vector<std::string> paths;
  for (const RuleOutcome& outcome : outcomes) {
    for (const PathSize& hit : outcome.hits) paths.push_back(hit.path);
  }
  return paths;
}

JunkReport assemble(std::vector<std::vector<PathSize>> hits, Lang lang) {
  JunkReport report;
  report.items = junk::junk_items(hits, lang);
  report.absent = junk::absent_categories(report.items, lang);
  for (const JunkItem& item : report.items) report.total_bytes += item.bytes;
  report.note = lookup_text("junk.note_detect_only", lang);
  report.confidence_scale = junk::kConfidenceScale;
  return report;
}

}  // namespace

JunkReport junk_inventory(const IndexQueryFn& index_query, Lang lang, const ProgressSink& progress,
                          std::uint32_t progress_start, std::uint32_t progress_span,
                          KnownSizes* sizes) {
  const auto started = std::chrono::steady_clock::now();
  const std::string search_root = home_dir().value_or("/");

  // The database is used on this thread only: before and after the
  // parallel phases. Without it nothing is remembered and every Names rule
  // searches.
  auto opened = open_state_db();
  StateDb* db = opened ? &*opened : nullptr;
  junk::RulePhaseInput input;
  input.search_root = search_root;
  input.full_search = db != nullptr && count_run(*db);
  read_remembered(db, input);
  input.sizes = sizes;

  junk::JunkProgress junk_progress(progress, lang, progress_start, progress_span);
  std::vector<RuleOutcome> outcomes = junk::run_rule_phase(input, junk_progress);
  if (db != nullptr) remember_searches(*db, outcomes);

  const std::vector<std::string> roots = junk::model_roots(
      search_root, db != nullptr ? db->learned_zones() : std::vector<std::string>{});
  std::vector<PathSize> models = junk::loose_models(index_query, roots, junk_paths(outcomes));
  junk_progress.rule_done(junk::model_files_rule());

  std::vector<std::vector<PathSize>> hits;
  hits.reserve(outcomes.size());
  for (RuleOutcome& outcome : outcomes) hits.push_back(std::move(outcome.hits));
  hits.back() = std::move(models);

  JunkReport report = assemble(std::move(hits), lang);
  report.elapsed_ms = elapsed_ms_since(started);
  return report;
}

}  // namespace tessarine
