#include "walker.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "../platform/linux/mount_points.h"
#include "../platform/linux/path_resolution.h"
#include "../platform/linux/path_text.h"
#include "../platform/linux/trash_folders.h"
#include "../platform/linux/unique_fd.h"
#include "tessarine/dir_size.h"
#include "walk_pool.h"

namespace tessarine {

using platform::EntryHint;
using platform::EntryKind;

namespace {

// How many folders the walks of this process hold open at once so that
// their subfolders open from them: a lookup of one name instead of the whole
// path from the root, on every folder of the tree. Past the budget a folder
// closes once listed and its subfolders open by path, as deep trees with
// many branches would otherwise run out of descriptors.
constexpr int kKeptFolderBudget = 512;
std::atomic<int> kept_folders{0};

// A listed folder, held open until the last of its subfolders is open.
class OpenFolder {
 public:
  explicit OpenFolder(int fd) : fd_(fd) {}
  ~OpenFolder() { kept_folders.fetch_sub(1, std::memory_order_relaxed); }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_.get(); }

 private:
  platform::UniqueFd fd_;
};

std::shared_ptr<OpenFolder> keep_open(platform::DirReader& dir) {
  if (kept_folders.fetch_add(1, std::memory_order_relaxed) >= kKeptFolderBudget) {
    kept_folders.fetch_sub(1, std::memory_order_relaxed);
    return nullptr;
  }
  return std::make_shared<OpenFolder>(dir.release());
}

// A folder of the caller's that a root is opened from: its own copy of the
// handle, outside the budget (the caller holds it open anyway).
std::shared_ptr<OpenFolder> keep_copy(int fd) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  kept_folders.fetch_add(1, std::memory_order_relaxed);
  return std::make_shared<OpenFolder>(copy);
}

// A folder waiting to be read.
struct Pending {
  std::string path;
  // The open folder it lies in; null for a root, or once the budget is spent.
  std::shared_ptr<OpenFolder> parent;
  std::uint32_t depth = 0;
  std::uint32_t root = 0;
  std::uint32_t tag = 0;
  // Entered without a status of its own: its device is still to be checked.
  bool check_device = false;
};

std::string_view last_component(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The folder's own name, NUL-terminated as the end of its path.
const char* name_of(const Pending& pending) {
  return pending.path.c_str() + (pending.path.size() - last_component(pending.path).size());
}

}  // namespace

class Walker {
 public:
  Walker(const WalkRules& rules, WalkVisitor& visitor, std::span<const std::string> roots)
      : rules_(rules),
        visitor_(visitor),
        root_devices_(roots.size()),
        short_batches_end_(roots.size()),
        mounts_known_(roots.size()) {
    outcome_.root_errors.assign(roots.size(), 0);
    note_mounts(roots);
    skip_paths_.assign(rules.skip_paths.begin(), rules.skip_paths.end());
    if (rules.skip_trash) {
      if (auto trash = platform::home_trash_path()) skip_paths_.push_back(std::move(*trash));
    }
    for (const std::string& path : skip_paths_) skip_last_.push_back(last_component(path));
  }

  // Lists one folder and appends the subfolders to enter to `subfolders`.
  void read(Pending& pending, std::vector<Pending>& subfolders) {
    if (rules_.stop != nullptr && rules_.stop->load(std::memory_order_relaxed)) return;
    if (pending.check_device && !still_on_device(pending)) return;
    platform::DirReader dir =
        pending.parent ? platform::DirReader(pending.parent->fd(), name_of(pending))
                       : platform::DirReader(pending.path, /*follow_link=*/pending.depth == 0);
    pending.parent.reset();
    if (!dir.is_open()) {
      not_opened(pending, dir.open_error());
      return;
    }
    if (pending.depth == 0 && rules_.same_device && rules_.max_depth > 0) {
      // The folder itself, not a link that led to it.
      if (const auto status = platform::open_status(dir.fd())) {
        root_devices_[pending.root] = status->device;
        // Every folder of this root is on its file system from here on.
        short_batches_end_[pending.root] = platform::short_batch_ends_listing(dir.fd());
      }
    }
    if (short_batches_end_[pending.root]) dir.end_on_short_batch();
    WalkFolder folder{pending.path, pending.depth, pending.root, pending.tag, dir.fd()};
    const std::size_t first_found = subfolders.size();
    dir.for_each([&](std::string_view name, EntryHint hint) {
      if (hint == EntryHint::symlink || hint == EntryHint::special) return;
      if (skipped_path(pending.path, name)) return;
      WalkEntry entry(*this, folder, name, hint);
      const Step step = visitor_.entry(folder, entry);
      if (!step.enter || !entry.enterable()) return;
      std::string path = platform::join_path(pending.path, name);
      const bool unchecked = rules_.same_device && !entry.status_taken_ &&
                             root_devices_[pending.root].known() &&
                             may_be_mount(pending.root, path);
      subfolders.push_back(
          {std::move(path), nullptr, pending.depth + 1, pending.root, step.tag, unchecked});
    });
    const bool read_failed = dir.read_failed();
    if (subfolders.size() > first_found && !read_failed) {
      if (auto kept = keep_open(dir)) {
        for (std::size_t i = first_found; i < subfolders.size(); ++i) subfolders[i].parent = kept;
      }
    }
    dir.close();
    folder.fd = -1;
    if (read_failed) note_unreadable(pending.path, EIO);
    visitor_.leave(folder);
  }

  // Depth and names only: what needs no status call.
  bool admits_name(std::string_view name, std::uint32_t depth) const {
    if (depth > rules_.max_depth) return false;
    if (rules_.skip_hidden && name.front() == '.') return false;
    if (rules_.skip_cloud && is_cloud_folder_name(name)) return false;
    if (rules_.skip_trash && platform::is_trash_folder_name(name)) return false;
    return std::find(rules_.skip_names.begin(), rules_.skip_names.end(), name) ==
           rules_.skip_names.end();
  }

  // Whether a folder below `root` may be the point where another file
  // system is mounted: only those need a status to tell their device.
  bool may_be_mount(std::uint32_t root, const std::string& path) const {
    return !mounts_known_[root] || mounts_below_.contains(path);
  }

  bool on_device(std::uint32_t root, const platform::DeviceId& device) const {
    const platform::DeviceId& wanted = root_devices_[root];
    return !rules_.same_device || !wanted.known() || device == wanted;
  }

  WalkOutcome outcome() { return std::move(outcome_); }

 private:
  // The status is taken here, on the worker that reads the folder, without
  // triggering an automount: opening first would mount what the rule keeps
  // out.
  bool still_on_device(const Pending& pending) {
    const auto status = pending.parent ? platform::status_at(pending.parent->fd(), name_of(pending))
                                       : platform::link_status(pending.path);
    if (!status) {
      note_unreadable(pending.path, errno);
      return false;
    }
    return status->kind == EntryKind::directory && on_device(pending.root, status->device);
  }

  // A folder that no file system is mounted on lies on its parent's device,
  // which the kernel's mount table tells for every folder at once. A root
  // named otherwise than by its real path, or a table that cannot be read,
  // leaves every folder below that root to be checked on its own.
  void note_mounts(std::span<const std::string> roots) {
    if (!rules_.same_device) return;
    const auto table = platform::mount_points();
    if (!table) return;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      std::string root = roots[i];
      platform::trim_trailing_slashes(root);
      if (root.empty()) root = "/";
      const auto real = platform::real_path(root);
      if (!real || *real != root) continue;
      mounts_known_[i] = true;
      const std::string prefix = root == "/" ? root : root + "/";
      for (const std::string& point : **table) {
        if (point.size() > prefix.size() && point.starts_with(prefix)) mounts_below_.insert(point);
      }
    }
  }

  void not_opened(const Pending& pending, int error) {
    if (pending.depth == 0) {
      outcome_.root_errors[pending.root] = error;
      if (error == ENOENT || error == ENOTDIR) return;  // nothing there to read
    }
    note_unreadable(pending.path, error);
  }

  void note_unreadable(const std::string& path, int error) {
    {
      std::lock_guard lock(mutex_);
      UnreadableFolders& unreadable = outcome_.unreadable;
      ++unreadable.count;
      if (unreadable.first.size() < UnreadableFolders::kKeptPaths) unreadable.first.push_back(path);
    }
    visitor_.unreadable(path, error);
  }

  // Only names that end a skipped path cost a comparison of whole paths.
  bool skipped_path(const std::string& dir, std::string_view name) const {
    for (std::size_t i = 0; i < skip_last_.size(); ++i) {
      if (skip_last_[i] == name && skip_paths_[i] == platform::join_path(dir, name)) return true;
    }
    return false;
  }

  const WalkRules& rules_;
  WalkVisitor& visitor_;
  // Each written once, by the task that opens that root, before any folder
  // below it is queued.
  std::vector<platform::DeviceId> root_devices_;
  std::vector<char> short_batches_end_;  // per root: its file system fills listings whole
  std::vector<bool> mounts_known_;       // per root: mounts_below_ holds all below it
  std::unordered_set<std::string> mounts_below_;
  std::vector<std::string> skip_paths_;
  std::vector<std::string_view> skip_last_;  // into skip_paths_
  std::mutex mutex_;
  WalkOutcome outcome_;  // root_errors: one slot per root task; unreadable: under mutex_
};

WalkEntry::WalkEntry(const Walker& walker, const WalkFolder& folder, std::string_view name,
                     EntryHint hint)
    : walker_(walker), folder_(folder), name_(name), hint_(hint), depth_(folder.depth + 1) {}

std::string WalkEntry::path() const {
  return platform::join_path(folder_.path, name_);
}

const platform::EntryStatus* WalkEntry::status() {
  if (!status_taken_) {
    status_taken_ = true;
    status_ = platform::status_at(folder_.fd, name_.data());
  }
  return status_ ? &*status_ : nullptr;
}

EntryKind WalkEntry::kind() {
  switch (hint_) {
    case EntryHint::regular:
      return EntryKind::regular;
    case EntryHint::directory:
      return EntryKind::directory;
    default: {
      const platform::EntryStatus* known = status();
      return known ? known->kind : EntryKind::other;
    }
  }
}

bool WalkEntry::enterable() {
  if (kind() != EntryKind::directory || !walker_.admits_name(name_, depth_)) return false;
  if (!status_taken_) return true;
  return status_ && status_->kind == EntryKind::directory &&
         walker_.on_device(folder_.root, status_->device);
}

namespace {

// Helper threads of all walks at once: walks run side by side (the junk
// inventory measures its candidates in parallel), and each may start helpers.
std::atomic<int> helper_threads{0};

bool take_helper_slot(int budget) {
  if (helper_threads.fetch_add(1, std::memory_order_relaxed) < budget) return true;
  helper_threads.fetch_sub(1, std::memory_order_relaxed);
  return false;
}

// The folders waiting to be read, shared by the workers of one walk. The last
// folder found is the first taken, and a worker goes on down one subfolder
// of the folder it just read, leaving the others here. The workers so stay
// close together in the tree, and so on the disk: measured with the caches
// dropped, this read a cold tree markedly faster than the task pool stealing
// the oldest folders, which scatters the workers over the whole tree.
//
// The workers are threads of their own, not tasks of the shared pool: on a
// cold disk nearly every call waits on the disk, and a thread waiting for
// folders is woken the moment one is added, where a pool's sleeping worker
// took long enough to cost several percent of a cold walk. The calling thread
// is the first worker; helpers start as folders wait that no idle worker
// takes, up to walk_thread_count() workers for the walk and as many helpers
// in the whole process.
class FolderStack {
 public:
  FolderStack(Walker& walker, int workers) : walker_(walker), workers_(workers) {}

  ~FolderStack() {
    for (std::thread& helper : helpers_) helper.join();
    helper_threads.fetch_sub(static_cast<int>(helpers_.size()), std::memory_order_relaxed);
  }

  void run(std::vector<Pending>& roots) {
    add(roots);
    work();
  }

 private:
  void add(std::vector<Pending>& found) {
    std::lock_guard lock(mutex_);
    for (Pending& folder : found) stack_.push_back(std::move(folder));
    found.clear();
    if (idle_ > 0) wake_.notify_all();
    while (stack_.size() > static_cast<std::size_t>(idle_) &&
           static_cast<int>(helpers_.size()) + 1 < workers_ && take_helper_slot(workers_)) {
      try {
        helpers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        helper_threads.fetch_sub(1, std::memory_order_relaxed);
        break;  // the workers there are carry on
      }
    }
  }

  void work() {
    std::vector<Pending> found;
    std::unique_lock lock(mutex_);
    for (;;) {
      while (stack_.empty()) {
        if (busy_ == 0 || done_) {
          done_ = true;
          wake_.notify_all();
          return;
        }
        ++idle_;
        wake_.wait(lock);
        --idle_;
      }
      Pending folder = std::move(stack_.back());
      stack_.pop_back();
      ++busy_;
      lock.unlock();
      for (;;) {
        walker_.read(folder, found);
        if (found.empty()) break;
        folder = std::move(found.back());
        found.pop_back();
        if (!found.empty()) add(found);
      }
      lock.lock();
      --busy_;
    }
  }

  Walker& walker_;
  const int workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Pending> stack_;
  std::vector<std::thread> helpers_;  // started under mutex_, joined at the end
  int idle_ = 0;                      // workers waiting for folders
  int busy_ = 0;                      // workers reading folders
  bool done_ = false;
};

WalkOutcome run_walk(Walker& walker, std::vector<Pending>& starts) {
  {
    FolderStack stack(walker, walk_thread_count());
    stack.run(starts);
  }
  return walker.outcome();
}

}  // namespace

WalkOutcome walk(std::span<const std::string> roots, const WalkRules& rules, WalkVisitor& visitor) {
  Walker walker(rules, visitor, roots);
  std::vector<Pending> starts;
  starts.reserve(roots.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    starts.push_back({roots[i], nullptr, 0, static_cast<std::uint32_t>(i), 0, false});
  }
  return run_walk(walker, starts);
}

WalkOutcome walk_at(int folder_fd, const std::string& path, const WalkRules& rules,
                    WalkVisitor& visitor) {
  Walker walker(rules, visitor, std::span<const std::string>(&path, 1));
  auto folder = keep_copy(folder_fd);
  if (!folder) {
    const int error = errno;
    WalkOutcome outcome = walker.outcome();
    outcome.root_errors[0] = error;
    return outcome;
  }
  std::vector<Pending> starts;
  starts.push_back({path, std::move(folder), 0, 0, 0, false});
  return run_walk(walker, starts);
}

}  // namespace tessarine
