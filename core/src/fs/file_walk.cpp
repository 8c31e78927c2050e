/*
 * Turns the shared walker into a file lister. FileVisitor skips hidden names, enters folders, and
 * counts each regular file in its folder's tally. It hands files of at least min_size bytes to the
 * caller's visit callback, and on leaving a folder adds that folder's tally to the shared seen
 * counter. walk_files reports whether the root could be read.
 */
#include "file_walk.h"

namespace tessarine {
namespace {

using platform::EntryKind;

class FileVisitor final : public WalkVisitor {
 public:
  FileVisitor(const FileWalkRules& rules, const std::function<void(const FoundFile&)>& visit)
      : rules_(rules), visit_(visit) {}

  Step entry(WalkFolder& folder, WalkEntry& entry) override {
    if (entry.name().front() == '.') return {};  // hidden, and with it every trash folder
    const EntryKind kind = entry.kind();
    // A folder's status is taken only once the names allow entering it.
    if (kind == EntryKind::directory && !entry.enterable()) return {};
    const platform::EntryStatus* status = entry.status();
    if (status == nullptr) return {};
    if (status->kind == EntryKind::directory) return {true, 0};
    if (status->kind != EntryKind::regular) return {};
    // Every regular file is tallied, whether reported or not, so seen also counts files below
    // min_size.
    ++folder.tally;
    if (status->logical_bytes >= rules_.min_size) {
      visit_(FoundFile{folder.path, entry.name(), folder.fd, status->logical_bytes,
                       status->accessed, status->modified, status->modified_ns});
    }
    return {};
  }

  void leave(WalkFolder& folder) override {
    // The shared counter is touched once per folder rather than once per file, and not at all for
    // folders with no files.
    if (rules_.seen != nullptr && folder.tally != 0) {
      rules_.seen->fetch_add(folder.tally, std::memory_order_relaxed);
    }
  }

 private:
  const FileWalkRules& rules_;
  const std::function<void(const FoundFile&)>& visit_;
};

}  // namespace

FileWalkOutcome walk_files(const std::string& root, const FileWalkRules& rules,
                           const std::function<void(const FoundFile&)>& visit) {
  WalkRules walk_rules;
  walk_rules.skip_hidden = true;
  walk_rules.skip_paths = rules.skip_paths;
  walk_rules.stop = rules.stop;
  FileVisitor visitor(rules, visit);
  WalkOutcome outcome = walk(std::span<const std::string>(&root, 1), walk_rules, visitor);
  // Only the root's error decides root_read; folders below it that could not be read are passed on
  // in the outcome.
  return {outcome.root_errors.front() == 0, std::move(outcome.unreadable)};
}

}  // namespace tessarine
