#include "trash_path.h"

#include <cerrno>
#include <cstring>

#include "../fs/tree_walk.h"
#include "../numbers/saturating.h"
#include "../platform/linux/c_path.h"
#include "../platform/linux/entry_status.h"
#include "../platform/linux/folder_handle.h"
#include "../platform/linux/path_resolution.h"
#include "../platform/linux/path_text.h"
#include "failure_text.h"
#include "tessarine/string_table.h"

namespace tessarine::cleanup {
namespace {

std::string failure(std::string_view details) {
  return std::string(kTrashFailurePrefix) + std::string(details);
}

// The "system refused" kind: what the Trash said, about the resolved path.
std::string refusal(const std::string& resolved, const std::string& message) {
  return failure(quoted_text("While deleting '" + resolved + "', " + message));
}

// A refusal of ours, in the user's language.
std::string refused(std::string_view key, const std::string& resolved, Lang lang) {
  return failure(lookup_text(key, lang) + ": " + quoted_text(resolved));
}

// "dir/" and "dir/." name dir itself.
void drop_trailing_dots(std::string& absolute) {
  for (;;) {
    if (absolute.size() > 1 && absolute.ends_with('/')) {
      absolute.pop_back();
    } else if (absolute.ends_with("/.")) {
      absolute.resize(absolute.size() - 2);
      if (absolute.empty()) absolute = "/";
    } else {
      return;
    }
  }
}

}  // namespace

Result<HeldPath> hold_for_trash(const std::string& path, const ProtectedPlaces& places, Lang lang) {
  // An empty path joined to the working directory would name the working
  // directory itself, which nobody asked to trash.
  if (path.empty()) return fail(failure("refusing an empty path"));
  // Cut at its NUL byte, the text would name another file than the one asked
  // for; nothing is measured, moved or journalled for it.
  if (!platform::is_c_path(path)) {
    return fail(failure("refusing a path that holds a NUL byte: " + quoted_text(path)));
  }

  std::string absolute = path;
  if (!path.starts_with('/')) {
    const auto cwd = platform::working_directory();
    if (!cwd) {
      return fail(failure("cannot access " + quoted_text("[Current working directory]") + ": " +
                          cwd.error()));
    }
    absolute = platform::join_path(*cwd, path);
  }
  drop_trailing_dots(absolute);
  if (absolute == "/") return fail(failure(lookup_text("delete.refused.root", lang)));

  const std::size_t slash = absolute.rfind('/');
  std::string name = absolute.substr(slash + 1);
  if (name == "..") {
    return fail(failure("refusing a path that ends in \"..\": " + quoted_text(absolute)));
  }
  const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
  const auto real = platform::real_path(folder);
  if (!real) {
    return fail(
        failure("cannot resolve the folder of " + quoted_text(absolute) + ": " + real.error()));
  }
  std::string resolved = platform::join_path(*real, name);
  // The real path had no link in it a moment ago; one now means a folder on
  // the way was swapped meanwhile, and what it leads to was never asked for.
  platform::UniqueFd held = platform::open_folder_without_links(*real);
  if (!held.valid()) {
    if (errno == ELOOP || errno == ENOTDIR) {
      return fail(refused("delete.path_changed", resolved, lang));
    }
    return fail(failure("cannot resolve the folder of " + quoted_text(absolute) + ": " +
                        std::strerror(errno)));
  }
  if (const auto key = places.refusal(held.get(), name, resolved)) {
    return fail(refused(*key, resolved, lang));
  }
  return HeldPath{std::move(resolved), std::move(name), std::move(held)};
}

std::int64_t measure_held(const HeldPath& item) {
  const auto status = platform::status_at(item.folder.get(), item.name.c_str());
  if (!status) return 0;
  if (status->kind == platform::EntryKind::directory) {
    return as_bytes(measure_tree_at(item.folder.get(), item.resolved).total);
  }
  return status->logical_bytes;
}

Result<void> move_held_to_trash(const HeldPath& item, platform::TrashSweeps& sweeps, Lang lang,
                                const platform::TrashOs& os) {
  auto moved = platform::move_to_trash(item.folder.get(), item.resolved, sweeps, os);
  if (moved) return {};
  if (moved.error().folder_changed) {
    return fail(refused("delete.path_changed", item.resolved, lang));
  }
  return fail(refusal(item.resolved, moved.error().message));
}

}  // namespace tessarine::cleanup
