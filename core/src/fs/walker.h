// The one directory walker of the core. Every walk (measuring a tree, the
// file index, the searches of the junk inventory, the listings of the hoards,
// the special check's counts) is this traversal with a visitor of its own:
// the walker decides which folders it may enter and reads them on the shared
// pool; the visitor sees each entry and says what it makes of it.
//
// For a root R holding a file f and a folder d that holds a file g, a visitor
// is called, from any worker and folders in any order:
//   entry(R, f)  entry(R, d) -> enter   leave(R)
//   entry(d, g)  leave(d)
// Each folder's entries come from one worker, in the order the directory
// yields them, followed by leave() for that folder; its subfolders are read
// only after that. They are opened from the folder's own handle, kept open
// until the last of them is, within a budget of handles for the process:
// past it, a subfolder is opened by its path.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../platform/linux/device_id.h"
#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"

namespace tessarine {

inline constexpr std::uint32_t kNoDepthLimit = std::numeric_limits<std::uint32_t>::max();

// Which folders the walker enters. A root itself is always read (a link at a
// root is followed); below it, links are never followed and a folder is
// entered only when the visitor asks for it and every rule here allows it.
struct WalkRules {
  // Folders down to this depth are read; the roots are depth 0.
  std::uint32_t max_depth = kNoDepthLimit;
  // Stay on the device and mount of each root as seen once it is open.
  bool same_device = true;
  bool skip_hidden = false;                      // folders whose name begins with "."
  bool skip_cloud = true;                        // cloud-sync folders (is_cloud_folder_name)
  bool skip_trash = false;                       // trash-folder names and the home trash
  std::span<const std::string_view> skip_names;  // folders with one of these names
  // Entries, files or folders, never shown to the visitor nor entered.
  std::span<const std::string> skip_paths;
  const std::atomic<bool>* stop = nullptr;  // once set, no further folder is read
};

// The folders that could not be opened or read, whose contents are missing
// from what the walk saw. A root that does not exist or is no folder is not
// one of them: there is nothing there to read.
struct UnreadableFolders {
  static constexpr std::size_t kKeptPaths = 8;
  std::uint64_t count = 0;
  std::vector<std::string> first;  // up to kKeptPaths of them, in the order noticed
};

struct WalkOutcome {
  UnreadableFolders unreadable;
  std::vector<int> root_errors;  // per root: 0 when it was read, else the errno
};

// A folder being listed. Valid during the calls about it only.
struct WalkFolder {
  const std::string& path;
  std::uint32_t depth;  // 0 for a root
  std::uint32_t root;   // which root it lies under
  std::uint32_t tag;    // the visitor's mark from the Step that entered it; 0 for a root
  int fd;               // open during entry() calls only; -1 in leave()
  // A running figure the visitor keeps for this folder while it is listed
  // (bytes, files seen), so that it touches shared state once per folder.
  std::uint64_t tally = 0;
};

class Walker;

// One regular file or directory of a folder being listed. Links, devices,
// sockets and pipes are never shown: nothing in the core counts them. What
// costs a status call is taken only when asked for, and once.
class WalkEntry {
 public:
  std::string_view name() const { return name_; }  // NUL-terminated
  std::uint32_t depth() const { return depth_; }   // the folder's depth + 1
  std::string path() const;

  // Regular or directory, from what the directory announces; `other` for an
  // entry of unknown type whose status says otherwise or cannot be read.
  platform::EntryKind kind();
  // The entry's status, not following a link; null when it cannot be read.
  const platform::EntryStatus* status();
  // Whether the rules let the walker enter this directory. The device is
  // checked here once the status has been taken, otherwise just before the
  // folder is opened.
  bool enterable();

 private:
  friend class Walker;
  WalkEntry(const Walker& walker, const WalkFolder& folder, std::string_view name,
            platform::EntryHint hint);

  const Walker& walker_;
  const WalkFolder& folder_;
  std::string_view name_;
  platform::EntryHint hint_;
  std::uint32_t depth_;
  bool status_taken_ = false;
  std::optional<platform::EntryStatus> status_;
};

// What the visitor wants done with an entry: a directory is entered only
// with `enter`, and then carries `tag` to the visitor's calls about it.
struct Step {
  bool enter = false;
  std::uint32_t tag = 0;
};

// Called from several workers at once, for different folders.
class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  virtual Step entry(WalkFolder& folder, WalkEntry& entry) = 0;
  // The folder has been listed and closed.
  virtual void leave(WalkFolder& /*folder*/) {}
  // A folder joins the unreadable ones (see UnreadableFolders), with the
  // system's error: that of opening it, or EIO for a listing cut short. A
  // visitor that needs a whole tree can stop the walk here.
  virtual void unreadable(const std::string& /*path*/, int /*error*/) {}
};

// Walks the roots in parallel on the shared pool.
WalkOutcome walk(std::span<const std::string> roots, const WalkRules& rules, WalkVisitor& visitor);

// Walks one root given as the entry `path` names inside the open folder
// `folder_fd` (any handle; it stays the caller's): the folder it held when
// opened, whatever the path leads to by now. A link there is not followed.
WalkOutcome walk_at(int folder_fd, const std::string& path, const WalkRules& rules,
                    WalkVisitor& visitor);

// One folder's entries, through the same walker read down to depth 0, in the
// order the directory yields them, from one worker: `visit(entry)`.
template <class Visit>
WalkOutcome list_folder(const std::string& path, Visit&& visit) {
  class Lister final : public WalkVisitor {
   public:
    explicit Lister(Visit& visit) : visit_(visit) {}
    Step entry(WalkFolder& /*folder*/, WalkEntry& entry) override {
      visit_(entry);
      return {};
    }

   private:
    Visit& visit_;
  } lister(visit);
  WalkRules rules;
  rules.max_depth = 0;
  return walk(std::span<const std::string>(&path, 1), rules, lister);
}

}  // namespace tessarine
