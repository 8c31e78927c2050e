#include "trash_path.h"

#include "../platform/linux/c_path.h"
#include "../platform/linux/path_resolution.h"
#include "../platform/linux/path_text.h"
#include "../platform/linux/trash.h"
#include "failure_text.h"

namespace tessarine::cleanup {
namespace {

std::string failure(std::string_view details) {
  return std::string(kTrashFailurePrefix) + std::string(details);
}

// The "system refused" kind: what the Trash said, about the resolved path.
std::string refusal(const std::string& resolved, const std::string& message) {
  return failure(quoted("While deleting '" + resolved + "', " + message));
}

}  // namespace

Result<std::string> resolve_for_trash(const std::string& path) {
  // An empty path joined to the working directory would name the working
  // directory itself, which nobody asked to trash.
  if (path.empty()) return fail(failure("refusing an empty path"));
  // Cut at its NUL byte, the text would name another file than the one asked
  // for; nothing is measured, moved or journalled for it.
  if (!platform::is_c_path(path)) {
    return fail(failure("refusing a path that holds a NUL byte: " + quoted(path)));
  }

  std::string absolute = path;
  if (!path.starts_with('/')) {
    const auto cwd = platform::working_directory();
    if (!cwd) {
      return fail(failure("cannot access " + quoted("[Current working directory]") + ": " +
                          cwd.error()));
    }
    absolute = platform::join_path(*cwd, path);
  }

  // "dir/" and "dir/." name dir itself.
  for (;;) {
    if (absolute.size() > 1 && absolute.ends_with('/')) {
      absolute.pop_back();
    } else if (absolute.ends_with("/.")) {
      absolute.resize(absolute.size() - 2);
      if (absolute.empty()) absolute = "/";
    } else {
      break;
    }
  }
  if (absolute == "/") return fail(failure("refusing to move the root folder to the Trash"));

  const std::size_t slash = absolute.rfind('/');
  const std::string name = absolute.substr(slash + 1);
  if (name == "..") {
    return fail(failure("refusing a path that ends in \"..\": " + quoted(absolute)));
  }
  const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
  const auto real = platform::real_path(folder);
  if (!real) {
    return fail(failure("cannot resolve the folder of " + quoted(absolute) + ": " +
                        real.error()));
  }
  const std::string resolved = platform::join_path(*real, name);

  if (auto placed = platform::check_trash_place(resolved); !placed) {
    return fail(refusal(resolved, placed.error()));
  }
  return resolved;
}

Result<void> move_resolved_to_trash(const std::string& resolved, const platform::TrashOs& os) {
  if (auto moved = platform::move_to_trash(resolved, os); !moved) {
    return fail(refusal(resolved, moved.error()));
  }
  return {};
}

}  // namespace tessarine::cleanup
