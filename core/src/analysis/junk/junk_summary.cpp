/*
 * Turns each rule's measured hits into report items and lists the categories with none. junk_items
 * pairs the hit lists with junk_rules() by index, builds one item per non-empty list, and orders
 * the items largest first. absent_categories then reads those items: a category counts as present
 * when any rule sharing its label key has an item.
 */
#include "junk_summary.h"

#include <algorithm>
#include <string>

#include "tessarine/junk_tier.h"
#include "tessarine/string_table.h"

namespace tessarine::junk {
namespace {

// The items list at most this many paths per category, the largest.
constexpr std::size_t kTopPaths = 10;

bool larger(const PathSize& a, const PathSize& b) {
  return a.bytes > b.bytes;
}

// The item's bytes and count cover every hit, while top_paths keeps only the largest ten; 15 hits
// give a count of 15 and a total of all 15, but list 10 paths.
JunkItem make_item(const JunkRule& rule, std::vector<PathSize> hits, Lang lang) {
  std::stable_sort(hits.begin(), hits.end(), larger);
  JunkItem item;
  item.rule = rule.id;
  item.label = lookup_text(rule.label_key, lang);
  item.reason = lookup_text(rule.reason_key, lang);
  for (const PathSize& hit : hits) item.bytes += hit.bytes;
  item.count = hits.size();
  item.confidence = rule.confidence;
  item.confidence_label = lookup_text(confidence_key(rule.confidence), lang);
  hits.resize(std::min(hits.size(), kTopPaths));
  item.top_paths = std::move(hits);
  return item;
}

bool is_present(const JunkRule& rule, const std::vector<JunkItem>& items) {
  return std::any_of(items.begin(), items.end(),
                     [&](const JunkItem& item) { return item.rule == rule.id; });
}

}  // namespace

std::string_view confidence_key(std::uint32_t confidence) {
  // Zero and low tiers share one key; the return after the switch covers a tier outside the listed
  // cases.
  switch (junk_tier(confidence)) {
    case JunkTier::zero:
    case JunkTier::low: return "confidence.high";
    case JunkTier::mid: return "confidence.mid";
    case JunkTier::advanced: return "confidence.low";
  }
  return "confidence.low";
}

std::vector<JunkItem> junk_items(std::span<const std::vector<PathSize>> hits, Lang lang) {
  const auto rules = junk_rules();
  std::vector<JunkItem> items;
  // Hit lists are indexed like junk_rules(); when the two lengths differ, the extra entries of the
  // longer one are ignored.
  for (std::size_t i = 0; i < rules.size() && i < hits.size(); ++i) {
    if (!hits[i].empty()) items.push_back(make_item(rules[i], hits[i], lang));
  }
  // Stable, so items of equal size keep table order, which is how the table decides ties.
  std::stable_sort(items.begin(), items.end(),
                   [](const JunkItem& a, const JunkItem& b) { return a.bytes > b.bytes; });
  return items;
}

std::vector<JunkAbsent> absent_categories(const std::vector<JunkItem>& items, Lang lang) {
  const auto rules = junk_rules();
  std::vector<std::string_view> present_labels;
  for (const JunkRule& rule : rules) {
    if (is_present(rule, items)) present_labels.push_back(rule.label_key);
  }
  std::vector<JunkAbsent> absent;
  for (const JunkRule& rule : rules) {
    if (std::find(present_labels.begin(), present_labels.end(), rule.label_key) !=
        present_labels.end()) {
      continue;
    }
    // Absent rules are merged by their translated label: the first rule in table order supplies
    // the id and reason, and later rules with the same text are skipped.
    std::string label = lookup_text(rule.label_key, lang);
    const bool listed = std::any_of(absent.begin(), absent.end(),
                                    [&](const JunkAbsent& entry) { return entry.label == label; });
    if (!listed) {
      absent.push_back(
          {std::string(rule.id), std::move(label), lookup_text(rule.reason_key, lang)});
    }
  }
  return absent;
}

}  // namespace tessarine::junk
