/*
 * Turns a Baseline into one JSON object and back. A format number gates loading, so any other
 * format reads as no baseline. Optional figures are written only when known and read back as none
 * when absent or not integers. Threads are kept as id → [tokens, updated_at]. Saving goes through
 * an atomic file write.
 */
#include "special_baseline.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/linux/atomic_file.h"

namespace tessarine::spc {
namespace {

using nlohmann::json;

// 2: the folders measured, and each thread's update time beside its tokens.
constexpr int kFormat = 2;

// Omits the key when unknown, so get reads it back as none.
void put(json& j, const char* key, const std::optional<std::int64_t>& v) {
  if (v) j[key] = *v;
}

// A missing key, or a value such as 1.5 or "3", reads as none.
std::optional<std::int64_t> get(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

}  // namespace

std::string baseline_path(const std::string& data_dir) {
  return data_dir + "/special_check_baseline.json";
}

std::optional<Baseline> load_baseline(const std::string& path) {
  std::ifstream in(path);
  // A file that cannot be opened counts the same as no file.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // Bad JSON parses to a discarded value, which fails the object test below.
  const json j = json::parse(text.str(), nullptr, false);
  // A file with format 1, or with no format, reads as no baseline.
  if (!j.is_object() || get(j, "format") != kFormat) return std::nullopt;
  const auto saved_at = get(j, "saved_at");
  if (!saved_at) return std::nullopt;
  const auto codex_home = j.find("codex_home");
  const auto temp_dir = j.find("temp_dir");
  // Both folders are required, since every figure is set against them.
  if (codex_home == j.end() || !codex_home->is_string() || temp_dir == j.end() || !temp_dir->is_string()) {
    return std::nullopt;
  }
  Baseline b{.saved_at = *saved_at,
             .codex_home = codex_home->get<std::string>(),
             .temp_dir = temp_dir->get<std::string>(),
             .cache_bytes = get(j, "cache_bytes"),
             .ocr_files = get(j, "ocr_files"),
             .summaries = get(j, "summaries"),
             .threads = std::nullopt};
  // Each thread as [tokens, updated_at].
  if (const auto threads = j.find("threads"); threads != j.end() && threads->is_object()) {
    // A threads object, even an empty one, gives a map; no threads key gives none, meaning the
    // ledger was not read.
    auto& marks = b.threads.emplace();
    marks.reserve(threads->size());
    for (const auto& [id, value] : threads->items()) {
      // Malformed entries such as [5] or [5,"x"] are dropped one by one, and the rest kept.
      if (value.is_array() && value.size() == 2 && value[0].is_number_integer() && value[1].is_number_integer()) {
        marks.emplace(id, ThreadMark{value[0].get<std::int64_t>(), value[1].get<std::int64_t>()});
      }
    }
  }
  return b;
}

Result<void> save_baseline(const std::string& path, const Baseline& b) {
  json j = json::object();
  j["format"] = kFormat;
  j["saved_at"] = b.saved_at;
  j["codex_home"] = b.codex_home;
  j["temp_dir"] = b.temp_dir;
  put(j, "cache_bytes", b.cache_bytes);
  put(j, "ocr_files", b.ocr_files);
  put(j, "summaries", b.summaries);
  // No map writes no key; an empty map writes {} and loads back as an empty map, which is kept
  // distinct from none.
  if (b.threads) {
    json threads = json::object();
    // The two-element array matches the shape load_baseline checks for.
    for (const auto& [id, mark] : *b.threads) threads[id] = json::array({mark.tokens, mark.updated_at});
    j["threads"] = std::move(threads);
  }
  // Thread ids come from another program's database: invalid UTF-8 is
  // replaced rather than refused, and such an id then simply never matches.
  return platform::write_file_atomically(path, j.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace tessarine::spc
