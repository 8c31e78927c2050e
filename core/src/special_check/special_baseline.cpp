#include "special_baseline.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/linux/atomic_file.h"

namespace tessarine::spc {
namespace {

using nlohmann::json;

constexpr int kFormat = 1;

void put(json& j, const char* key, const std::optional<std::int64_t>& v) {
  if (v) j[key] = *v;
}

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
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const json j = json::parse(text.str(), nullptr, false);
  if (!j.is_object() || get(j, "format") != kFormat) return std::nullopt;
  const auto saved_at = get(j, "saved_at");
  if (!saved_at) return std::nullopt;
  Baseline b{.saved_at = *saved_at,
             .cache_bytes = get(j, "cache_bytes"),
             .ocr_files = get(j, "ocr_files"),
             .summaries = get(j, "summaries"),
             .thread_tokens = std::nullopt};
  if (const auto threads = j.find("thread_tokens"); threads != j.end() && threads->is_object()) {
    auto& tokens = b.thread_tokens.emplace();
    tokens.reserve(threads->size());
    for (const auto& [id, value] : threads->items()) {
      if (value.is_number_integer()) tokens.emplace(id, value.get<std::int64_t>());
    }
  }
  return b;
}

Result<void> save_baseline(const std::string& path, const Baseline& b) {
  json j = json::object();
  j["format"] = kFormat;
  j["saved_at"] = b.saved_at;
  put(j, "cache_bytes", b.cache_bytes);
  put(j, "ocr_files", b.ocr_files);
  put(j, "summaries", b.summaries);
  if (b.thread_tokens) {
    json threads = json::object();
    for (const auto& [id, tokens] : *b.thread_tokens) threads[id] = tokens;
    j["thread_tokens"] = std::move(threads);
  }
  const std::string folder = path.substr(0, path.find_last_of('/'));
  std::error_code error;  // an existing folder is fine; a real failure shows at the write
  std::filesystem::create_directories(folder, error);
  // Thread ids come from another program's database: invalid UTF-8 is
  // replaced rather than refused, and such an id then simply never matches.
  return platform::write_file_atomically(path, j.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace tessarine::spc
