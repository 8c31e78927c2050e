#include "name_search.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "walker.h"

namespace tessarine {
namespace {

using platform::EntryKind;

// Big system and media folders where nobody keeps a project; ".git" holds
// nothing but the repository's own objects.
constexpr std::array<std::string_view, 5> kSkippedNames = {"Library", "Applications", "Pictures",
                                                           "Movies", ".git"};

// Every folder is shown, hidden ones too (".venv" is a match); the walker's
// rules then decide which of the others it enters. Their devices are checked
// by the workers that read them, so that a folder costs no status call unless
// it is entered.
class NameVisitor final : public WalkVisitor {
 public:
  explicit NameVisitor(std::span<const std::string_view> names) : names_(names) {}

  Step entry(WalkFolder& /*folder*/, WalkEntry& entry) override {
    if (entry.kind() != EntryKind::directory) return {};
    if (std::find(names_.begin(), names_.end(), entry.name()) == names_.end()) return {true, 0};
    // A match is never searched inside.
    std::lock_guard lock(mutex_);
    found_.push_back(entry.path());
    return {};
  }

  std::vector<std::string> found() { return std::move(found_); }

 private:
  const std::span<const std::string_view> names_;
  std::mutex mutex_;
  std::vector<std::string> found_;  // guarded by mutex_
};

}  // namespace

std::vector<std::string> search_dir_names(const std::string& root,
                                          std::span<const std::string_view> names) {
  WalkRules rules;
  rules.max_depth = kNameSearchDepth;
  rules.skip_hidden = true;  // ".Trash" and the top-directory trashes as well
  rules.skip_trash = true;   // the home trash can sit in plain sight
  rules.skip_names = kSkippedNames;
  NameVisitor visitor(names);
  (void)walk(std::span<const std::string>(&root, 1), rules, visitor);
  return visitor.found();
}

}  // namespace tessarine
