#include "tree_walk.h"

#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/parallel_for_each.h>

#include <mutex>
#include <string_view>

#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"
#include "known_sizes.h"
#include "tessarine/dir_size.h"
#include "walk_entry.h"
#include "walk_pool.h"

namespace tessarine {
namespace {

using platform::EntryHint;
using platform::EntryKind;

// A folder waiting to be read. `row` is the row its files count towards: its
// own when it has one, else that of its nearest ancestor with a row.
struct WalkItem {
  std::string path;
  std::uint32_t depth;
  std::uint32_t row;
};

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

class Walk {
 public:
  Walk(const std::string& root, std::uint32_t row_depth, const KnownSizes* known)
      : row_depth_(row_depth), known_(row_depth == 0 ? known : nullptr), rows_(root) {
    if (const auto status = platform::link_status(root)) device_ = status->device;
  }

  TreeMeasure run(const std::string& root) {
    WalkItem first{root, 0, 0};
    walk_arena().execute([&] {
      oneapi::tbb::parallel_for_each(
          &first, &first + 1, [this](const WalkItem& item, oneapi::tbb::feeder<WalkItem>& feeder) {
            visit(item, feeder);
          });
    });
    return collect();
  }

 private:
  template <class Feeder>
  void visit(const WalkItem& item, Feeder& feeder) {
    platform::DirReader dir(item.path, /*follow_link=*/item.depth == 0);
    if (!dir.is_open()) return;
    std::uint64_t bytes = 0;
    std::vector<WalkItem> subfolders;
    dir.for_each([&](std::string_view name, EntryHint hint) {
      // Links and special files add nothing: no status call needed.
      if (hint == EntryHint::symlink || hint == EntryHint::special) return;
      if (hint == EntryHint::directory && is_cloud_folder_name(name)) return;
      const auto status = platform::status_at(dir.fd(), name.data());
      if (!status) return;
      if (status->kind == EntryKind::regular) {
        bytes += status->allocated_bytes;
      } else if (status->kind == EntryKind::directory && admits(name, status->device)) {
        WalkItem next = subfolder(item, name);
        if (const auto known = known_ ? known_->find(next.path) : std::nullopt) {
          bytes += *known;
        } else {
          subfolders.push_back(std::move(next));
        }
      }
    });
    dir.close();  // before going deeper: open handles never pile up with depth
    if (bytes != 0) {
      auto& credit = credit_.local();
      if (credit.size() <= item.row) credit.resize(item.row + 1, 0);
      credit[item.row] += bytes;
    }
    for (WalkItem& next : subfolders) feeder.add(std::move(next));
  }

  bool admits(std::string_view name, const DeviceId& device) const {
    return !is_cloud_folder_name(name) && (!device_.known() || device == device_);
  }

  WalkItem subfolder(const WalkItem& parent, std::string_view name) {
    WalkItem item{platform::join_path(parent.path, name), parent.depth + 1, parent.row};
    if (item.depth <= row_depth_) item.row = rows_.add(item.path, item.depth, parent.row);
    return item;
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

  const std::uint32_t row_depth_;
  const KnownSizes* const known_;
  DeviceId device_;
  RowList rows_;
  // Bytes per row, summed apart on each worker and added up at the end.
  oneapi::tbb::enumerable_thread_specific<std::vector<std::uint64_t>> credit_;
};

}  // namespace

TreeMeasure measure_tree(const std::string& root, std::uint32_t row_depth,
                         const KnownSizes* known) {
  return Walk(root, row_depth, known).run(root);
}

}  // namespace tessarine
