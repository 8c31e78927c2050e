#include "tree_walk.h"

#include <oneapi/tbb/enumerable_thread_specific.h>

#include <mutex>

#include "known_sizes.h"

namespace tessarine {
namespace {

using platform::EntryKind;

struct RowNode {
  std::string path;
  std::uint32_t depth;
  std::uint32_t parent;
};

// The folders that get a row. Rows are only ever added, under the lock; row 0
// is the root, and a row's parent always has a smaller index.
class RowList {
 public:
  explicit RowList(std::string root) { nodes_.push_back({std::move(root), 0, 0}); }

  std::uint32_t add(std::string path, std::uint32_t depth, std::uint32_t parent) {
    std::lock_guard lock(mutex_);
    nodes_.push_back({std::move(path), depth, parent});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  // Only once the walk is over.
  const std::vector<RowNode>& nodes() const { return nodes_; }

 private:
  std::mutex mutex_;
  std::vector<RowNode> nodes_;
};

// A folder's tag is its row: its own when it has one, else that of its
// nearest ancestor with a row. Its files' bytes are tallied while it is
// listed and credited to that row once.
class TreeVisitor final : public WalkVisitor {
 public:
  TreeVisitor(const std::string& root, std::uint32_t row_depth, const KnownSizes* known)
      : row_depth_(row_depth), known_(row_depth == 0 ? known : nullptr), rows_(root) {}

  Step entry(WalkFolder& folder, WalkEntry& entry) override {
    switch (entry.kind()) {
      case EntryKind::regular:
        if (const auto* status = entry.status()) folder.tally += status->allocated_bytes;
        return {};
      case EntryKind::directory:
        return subfolder(folder, entry);
      default:
        return {};
    }
  }

  void leave(WalkFolder& folder) override {
    if (folder.tally == 0) return;
    auto& credit = credit_.local();
    if (credit.size() <= folder.tag) credit.resize(folder.tag + 1, 0);
    credit[folder.tag] += folder.tally;
  }

  TreeMeasure collect() {
    const std::vector<RowNode>& nodes = rows_.nodes();
    std::vector<std::uint64_t> sizes(nodes.size(), 0);
    for (const auto& credit : credit_) {
      for (std::size_t i = 0; i < credit.size(); ++i) sizes[i] += credit[i];
    }
    // Children always come after their parent: one backward pass sums up.
    for (std::size_t i = nodes.size(); i-- > 1;) sizes[nodes[i].parent] += sizes[i];

    TreeMeasure measure;
    measure.total = sizes[0];
    measure.rows.reserve(nodes.size() - 1);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      measure.rows.push_back({nodes[i].path, nodes[i].depth, sizes[i]});
    }
    return measure;
  }

 private:
  Step subfolder(WalkFolder& folder, WalkEntry& entry) {
    // The names decide first. A folder that gets a row or a known size has
    // its device settled here, so that both go only to folders on the root's
    // device; every other folder is left to the walker, which checks it on
    // the worker that opens it. On a cold disk that status is a read of its
    // own, and taking them all here would make one worker read them one
    // after another for every subfolder of the folder it lists.
    if (!entry.enterable()) return {};
    if (known_ != nullptr) {
      if (const auto bytes = known_->find(entry.path())) {
        if (on_root_device(entry)) folder.tally += *bytes;
        return {};
      }
    }
    if (entry.depth() > row_depth_) return {true, folder.tag};
    if (!on_root_device(entry)) return {};
    return {true, rows_.add(entry.path(), entry.depth(), folder.tag)};
  }

  static bool on_root_device(WalkEntry& entry) {
    return entry.status() != nullptr && entry.enterable();
  }

  const std::uint32_t row_depth_;
  const KnownSizes* const known_;
  RowList rows_;
  // Bytes per row, summed apart on each worker and added up at the end.
  oneapi::tbb::enumerable_thread_specific<std::vector<std::uint64_t>> credit_;
};

}  // namespace

TreeMeasure measure_tree(const std::string& root, std::uint32_t row_depth,
                         const KnownSizes* known) {
  TreeVisitor visitor(root, row_depth, known);
  WalkOutcome outcome = walk(std::span<const std::string>(&root, 1), WalkRules{}, visitor);
  TreeMeasure measure = visitor.collect();
  measure.unreadable = std::move(outcome.unreadable);
  return measure;
}

TreeMeasure measure_tree_at(int folder_fd, const std::string& path) {
  TreeVisitor visitor(path, 0, nullptr);
  WalkOutcome outcome = walk_at(folder_fd, path, WalkRules{}, visitor);
  TreeMeasure measure = visitor.collect();
  measure.unreadable = std::move(outcome.unreadable);
  return measure;
}

}  // namespace tessarine
