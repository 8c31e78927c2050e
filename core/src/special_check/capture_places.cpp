// The places, from the app maker's documentation and users' reports of the
// macOS release (the capture feature is an opt-in preview there; there is no
// Linux release yet, so on Linux these places are usually absent and the
// check says where it looked). Paths are relative to a root.

#include "capture_places.h"

#include <algorithm>
#include <string_view>

#include "../platform/env.h"

namespace tessarine::spc {
namespace {

enum class Root { codex_home, temp_dir };

struct Row {
  Place place;
  Root root;
  const char* relative;
};

constexpr Row kRows[] = {
    // The daemon writes its captures below the per-user temporary folder.
    {Place::capture_cache, Root::temp_dir, "chronicle"},
    // <segment>-display-<id>-latest.jpg, .capture, .capture.json, the
    // append-only .ocr.jsonl sidecars and frame-<idx>-<minute>Z.jpg history.
    {Place::recordings, Root::temp_dir, "chronicle/screen_recording"},
    // The memories built from the captures, kept unencrypted.
    {Place::summaries, Root::codex_home, "memories"},
    // The pipeline's log of the model calls it made, one JSON object a line.
    {Place::call_record, Root::temp_dir, "chronicle/model_calls.jsonl"},
    {Place::call_record, Root::codex_home, "chronicle/model_calls.jsonl"},
    {Place::ledger_folder, Root::codex_home, ""},
    {Place::config_file, Root::codex_home, "config.toml"},
};

std::string env_path(const char* name) {
  return platform::env_path(name).value_or("");
}

std::string join(const std::string& root, const char* relative) {
  if (relative[0] == '\0') return root;
  return root.ends_with('/') ? root + relative : root + "/" + relative;
}

}  // namespace

std::optional<PlaceRoots> place_roots(const std::optional<std::string>& home) {
  PlaceRoots roots;
  roots.codex_home = env_path("CODEX_HOME");
  if (roots.codex_home.empty()) {
    if (!home) return std::nullopt;
    roots.codex_home = join(*home, ".codex");
  }
  roots.temp_dir = env_path("TMPDIR");
  if (roots.temp_dir.empty()) roots.temp_dir = "/tmp";
  return roots;
}

std::vector<std::string> candidates(Place place, const PlaceRoots& roots) {
  std::vector<std::string> paths;
  for (const Row& row : kRows) {
    if (row.place != place) continue;
    const std::string& root = row.root == Root::codex_home ? roots.codex_home : roots.temp_dir;
    paths.push_back(join(root, row.relative));
  }
  return paths;
}

namespace {

// Each folder below `root` on the way to `relative`, and the place itself,
// checked in turn: the first that is absent or not the user's own decides.
Lookup walk_shared(const std::string& root, const char* relative) {
  std::string path = root;
  const std::string_view rest = relative;
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t slash = std::min(rest.find('/', start), rest.size());
    path = join(path, std::string(rest.substr(start, slash - start)).c_str());
    const platform::PathCheck check = platform::check_own(path);
    switch (check.trust) {
      case platform::PathTrust::own:
        break;
      case platform::PathTrust::absent:
        return {.state = Lookup::State::absent, .path = path, .error = 0, .distrust = check.trust};
      case platform::PathTrust::blocked:
        return {.state = Lookup::State::blocked, .path = path, .error = check.error, .distrust = check.trust};
      default:
        return {.state = Lookup::State::untrusted, .path = path, .error = 0, .distrust = check.trust};
    }
    start = slash + 1;
  }
  return {.state = Lookup::State::found, .path = path, .error = 0, .distrust = platform::PathTrust::own};
}

Lookup look_at(const std::string& path) {
  const platform::PathCheck check = platform::presence(path);
  if (check.trust == platform::PathTrust::own) return {.state = Lookup::State::found, .path = path};
  if (check.trust == platform::PathTrust::absent) return {.state = Lookup::State::absent, .path = path};
  return {.state = Lookup::State::blocked, .path = path, .error = check.error};
}

}  // namespace

Lookup look_up(Place place, const PlaceRoots& roots) {
  std::optional<Lookup> refused;
  const bool shared_temp = platform::shared_folder(roots.temp_dir);
  for (const Row& row : kRows) {
    if (row.place != place) continue;
    const std::string& root = row.root == Root::codex_home ? roots.codex_home : roots.temp_dir;
    const bool checked = row.root == Root::temp_dir && shared_temp && row.relative[0] != '\0';
    Lookup found = checked ? walk_shared(root, row.relative) : look_at(join(root, row.relative));
    if (found.found()) return found;
    if (found.state != Lookup::State::absent && !refused) refused = std::move(found);
  }
  return refused ? *refused : Lookup{};
}

std::string looked_in(Place place, const PlaceRoots& roots) {
  std::string text;
  for (const std::string& path : candidates(place, roots)) {
    if (!text.empty()) text += ", ";
    text += path;
  }
  return text;
}

}  // namespace tessarine::spc
