#include "model_file_walk.h"

#include <algorithm>
#include <mutex>

#include "walker.h"

namespace tessarine {
namespace {

using platform::EntryKind;

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

class ModelVisitor final : public WalkVisitor {
 public:
  explicit ModelVisitor(const ModelFileRules& rules) : rules_(rules) {}

  Step entry(WalkFolder& /*folder*/, WalkEntry& entry) override {
    // The name is looked at first, so only candidates pay for a status call.
    if (!has_model_extension(entry.name())) return {entry.kind() == EntryKind::directory, 0};
    const EntryKind kind = entry.kind();
    if (kind == EntryKind::directory) return {true, 0};
    if (kind != EntryKind::regular) return {};
    // Linux has no dataless placeholders outside FUSE mounts, which the
    // one-device rule keeps out, so the logical size is all there is to check.
    const platform::EntryStatus* status = entry.status();
    if (status == nullptr || status->kind != EntryKind::regular ||
        status->logical_bytes < rules_.min_bytes) {
      return {};
    }
    std::lock_guard lock(mutex_);
    found_.push_back({entry.path(), status->logical_bytes});
    return {};
  }

  std::vector<PathSize> found() { return std::move(found_); }

 private:
  bool has_model_extension(std::string_view name) const {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view ext = name.substr(dot + 1);
    return std::any_of(
        rules_.extensions.begin(), rules_.extensions.end(),
        [&](std::string_view wanted) { return same_ignoring_ascii_case(ext, wanted); });
  }

  const ModelFileRules& rules_;
  std::mutex mutex_;
  std::vector<PathSize> found_;  // guarded by mutex_
};

}  // namespace

std::vector<PathSize> find_model_files(std::span<const std::string> roots,
                                       const ModelFileRules& rules) {
  WalkRules walk_rules;
  walk_rules.max_depth = kModelWalkDepth;
  walk_rules.skip_trash = true;  // hidden folders are entered: that is where model stores live
  ModelVisitor visitor(rules);
  (void)walk(roots, walk_rules, visitor);
  return visitor.found();
}

}  // namespace tessarine
