#include "name_search.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

#include "../platform/linux/entry_status.h"
#include "walker.h"

namespace tessarine {
namespace {

using platform::EntryKind;

// Big system and media folders where nobody keeps a project; ".git" holds
// nothing but the repository's own objects.
constexpr std::array<std::string_view, 5> kSkippedNames = {"Library", "Applications", "Pictures",
                                                           "Movies", ".git"};

bool name_matches(std::string_view pattern, std::string_view name) {
  if (!pattern.empty() && pattern.back() == '*') {
    return name.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
  }
  return name == pattern;
}

bool is_ending(std::string_view marker) {
  return marker.size() > 1 && marker.front() == '*';
}

bool is_inside(std::string_view marker) {
  return !marker.empty() && marker.front() == '/';
}

bool regular_at(int dir_fd, const std::string& relative) {
  const auto status = platform::followed_status_at(dir_fd, relative.c_str());
  return status && status->kind == EntryKind::regular;
}

// Every folder is shown, hidden ones too (".venv" is a match); the walker's
// rules then decide which of the others it enters. Their devices are checked
// by the workers that read them, so that a folder costs no status call unless
// it is entered or a pattern asks for its marker.
//
// Markers that are file endings cannot be asked for by name: each folder's
// tally collects which endings its files carry (one bit each), and the
// folders that wait on them are settled when the listing ends.
class PatternVisitor final : public WalkVisitor {
 public:
  explicit PatternVisitor(std::span<const FolderPattern> patterns) : patterns_(patterns) {
    for (const FolderPattern& pattern : patterns_) {
      for (std::string_view marker : pattern.markers) {
        if (is_ending(marker) && ending_bit(marker) == 0 && endings_.size() < 64) {
          endings_.push_back(marker.substr(1));
        }
        if (pattern.name == "*" && is_inside(marker)) {
          held_.push_back({marker.substr(1), pattern.group});
        }
      }
    }
  }

  Step entry(WalkFolder& folder, WalkEntry& entry) override {
    const EntryKind kind = entry.kind();
    if (kind == EntryKind::regular) {
      note_file(folder, entry.name());
      return {};
    }
    if (kind != EntryKind::directory) return {};
    bool waits = false;
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
      const FolderPattern& pattern = patterns_[i];
      if (pattern.name == "*" || !name_matches(pattern.name, entry.name())) continue;
      switch (settle(folder, entry.name(), pattern)) {
        case Verdict::match:
          record(folder.path, entry.name(), pattern.group);
          return {};  // a match is never searched inside
        case Verdict::later:
          if (!waits) wait(folder, std::string(entry.name()));
          waits = true;
          break;
        case Verdict::no:
          break;
      }
    }
    return {true, 0};
  }

  void leave(WalkFolder& folder) override {
    std::vector<std::string> waiting;
    {
      std::lock_guard lock(mutex_);
      const auto it = waiting_.find(&folder);
      if (it == waiting_.end()) return;
      waiting = std::move(it->second);
      waiting_.erase(it);
    }
    for (const std::string& name : waiting) {
      for (const FolderPattern& pattern : patterns_) {
        if (pattern.name == "*" || !name_matches(pattern.name, name)) continue;
        if (pattern.markers.empty() || settled_by_endings(folder, pattern)) {
          record(folder.path, name, pattern.group);
          break;
        }
      }
    }
  }

  std::vector<FoundFolder> found() { return std::move(found_); }

 private:
  enum class Verdict { match, later, no };

  struct HeldFile {
    std::string_view name;
    std::uint32_t group;
  };

  std::uint64_t ending_bit(std::string_view marker) const {
    const auto it = std::find(endings_.begin(), endings_.end(), marker.substr(1));
    return it == endings_.end() ? 0 : std::uint64_t{1} << (it - endings_.begin());
  }

  void note_file(WalkFolder& folder, std::string_view name) {
    for (std::size_t i = 0; i < endings_.size(); ++i) {
      const std::string_view ending = endings_[i];
      if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending) {
        folder.tally |= std::uint64_t{1} << i;
      }
    }
    // The folder being listed holds what marks it: the home folder itself
    // never counts.
    if (folder.depth == 0) return;
    for (const HeldFile& held : held_) {
      if (name == held.name) {
        std::lock_guard lock(mutex_);
        found_.push_back({folder.path, held.group});
        return;
      }
    }
  }

  bool settled_by_endings(const WalkFolder& folder, const FolderPattern& pattern) const {
    return std::any_of(pattern.markers.begin(), pattern.markers.end(), [&](std::string_view m) {
      return is_ending(m) && (folder.tally & ending_bit(m)) != 0;
    });
  }

  // Markers named exactly are asked for now; endings may still turn up
  // further down the listing.
  Verdict settle(const WalkFolder& folder, std::string_view name,
                 const FolderPattern& pattern) const {
    if (pattern.markers.empty()) return Verdict::match;
    bool later = false;
    for (std::string_view marker : pattern.markers) {
      if (is_ending(marker)) {
        if ((folder.tally & ending_bit(marker)) != 0) return Verdict::match;
        later = true;
      } else if (is_inside(marker)) {
        if (regular_at(folder.fd, std::string(name) + std::string(marker))) return Verdict::match;
      } else if (regular_at(folder.fd, std::string(marker))) {
        return Verdict::match;
      }
    }
    return later ? Verdict::later : Verdict::no;
  }

  void wait(const WalkFolder& folder, std::string name) {
    std::lock_guard lock(mutex_);
    waiting_[&folder].push_back(std::move(name));
  }

  void record(const std::string& parent, std::string_view name, std::uint32_t group) {
    std::string path = parent;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    std::lock_guard lock(mutex_);
    found_.push_back({std::move(path), group});
  }

  const std::span<const FolderPattern> patterns_;
  std::vector<std::string_view> endings_;  // bit i of a folder's tally: a file ends with endings_[i]
  std::vector<HeldFile> held_;
  std::mutex mutex_;
  std::vector<FoundFolder> found_;  // guarded by mutex_
  // Folders of a listing in progress whose markers are file endings.
  std::unordered_map<const WalkFolder*, std::vector<std::string>> waiting_;  // guarded by mutex_
};

}  // namespace

std::vector<FoundFolder> search_named_folders(const std::string& root,
                                              std::span<const FolderPattern> patterns) {
  WalkRules rules;
  rules.max_depth = kNameSearchDepth;
  rules.skip_hidden = true;  // ".Trash" and the top-directory trashes as well
  rules.skip_trash = true;   // the home trash can sit in plain sight
  rules.skip_names = kSkippedNames;
  PatternVisitor visitor(patterns);
  (void)walk(std::span<const std::string>(&root, 1), rules, visitor);
  return visitor.found();
}

}  // namespace tessarine
