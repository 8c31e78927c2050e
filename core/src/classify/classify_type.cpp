#include "tessarine/classify_type.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "../platform/ascii_lower.h"

namespace tessarine {
namespace {

struct ExtensionRow {
  std::string_view key;
  std::string_view extensions;  // separated by single spaces
};

const ExtensionRow kExtensionTable[] = {
    {"type.video", "mp4 mov mkv avi m4v mts mxf mpg r3d webm mpeg braw"},
    {"type.image", "jpg png raw cr2 cr3 nef arw dng tif gif psd jpeg heic tiff webp"},
    {"type.audio", "wav mp3 m4a aif aac ogg aiff flac"},
    {"type.document", "md pdf doc xls ppt key txt rtf docx xlsx pptx epub pages numbers"},
    {"type.archive", "7z gz xz zip rar tar bz2 zst"},
    {"type.app", "app pkg ipa"},
    {"type.disk_image", "dmg iso img sparseimage sparsebundle"},
    {"type.code", "c h rs py js ts go rb cpp css java html json yaml toml swift"},
    {"type.data", "db npy csv gguf ckpt onnx jsonl sqlite sqlite3 parquet safetensors"},
};

// An extension of up to 16 bytes, ASCII letters lowered, packed into two
// words, so the lookup compares integers rather than strings; it runs once
// per indexed file.
using PackedExtension = std::pair<std::uint64_t, std::uint64_t>;
constexpr std::size_t kLongestExtension = 16;

PackedExtension pack(std::string_view ext) {
  std::uint64_t words[2] = {0, 0};
  for (std::size_t i = 0; i < ext.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ascii_lower(ext[i]));
    words[i / 8] |= std::uint64_t{byte} << (8 * (7 - i % 8));
  }
  return {words[0], words[1]};
}

std::size_t index_of_key(std::string_view key) {
  return static_cast<std::size_t>(std::find(std::begin(kTypeKeys), std::end(kTypeKeys), key) -
                                  std::begin(kTypeKeys));
}

// The table turned around once: every extension with its key's index,
// sorted, so a lookup is a binary search instead of a scan of every list.
std::vector<std::pair<PackedExtension, std::size_t>> sorted_extensions() {
  std::vector<std::pair<PackedExtension, std::size_t>> all;
  for (const ExtensionRow& row : kExtensionTable) {
    std::string_view list = row.extensions;
    while (!list.empty()) {
      const std::size_t space = list.find(' ');
      all.emplace_back(pack(list.substr(0, space)), index_of_key(row.key));
      if (space == std::string_view::npos) break;
      list.remove_prefix(space + 1);
    }
  }
  // Stable, so an extension listed twice keeps the first row's key.
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

std::optional<std::size_t> key_of_extension(PackedExtension packed) {
  static const auto table = sorted_extensions();
  const auto at =
      std::lower_bound(table.begin(), table.end(), packed,
                       [](const auto& e, const PackedExtension& x) { return e.first < x; });
  if (at == table.end() || at->first != packed) return std::nullopt;
  return at->second;
}

// The extension of the file name (after its last "/"): everything after the
// name's last ".", packed. None when the name has no dot or ends in one, or
// when the extension is longer than any in the table could be.
std::optional<PackedExtension> extension_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > kLongestExtension) return std::nullopt;
  return pack(ext);
}

std::string_view by_content_type(std::string_view t) {
  const auto has = [t](std::string_view part) { return t.find(part) != std::string_view::npos; };
  if (has("movie") || has("video")) return "type.video";
  if (has("disk-image")) return "type.disk_image";
  if (has("image")) return "type.image";
  if (has("audio")) return "type.audio";
  if (has("archive")) return "type.archive";
  if (has("application") && has("bundle")) return "type.app";
  if (has("text") || has("pdf") || has("composite-content")) return "type.document";
  if (has("source-code")) return "type.code";
  return "type.other";
}

}  // namespace

std::size_t classify_type_index(std::string_view path,
                                std::optional<std::string_view> content_type) {
  if (const auto ext = extension_of(path)) {
    if (const auto key = key_of_extension(*ext)) return *key;
  }
  return index_of_key(content_type ? by_content_type(*content_type) : "type.other");
}

std::string_view classify_type(std::string_view path,
                               std::optional<std::string_view> content_type) {
  return kTypeKeys[classify_type_index(path, content_type)];
}

}  // namespace tessarine
