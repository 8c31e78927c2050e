#include "tessarine/classify_type.h"

#include <string>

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

bool listed(std::string_view list, std::string_view ext) {
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    if (list.substr(0, space) == ext) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

// The extension of the file name (after its last "/"): everything after the
// name's last ".", a leading dot included, ASCII letters lowered. Empty when
// the name has no dot or ends in one.
std::string extension_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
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

std::string_view classify_type(std::string_view path,
                               std::optional<std::string_view> content_type) {
  const std::string ext = extension_of(path);
  if (!ext.empty()) {
    for (const ExtensionRow& row : kExtensionTable) {
      if (listed(row.extensions, ext)) return row.key;
    }
  }
  if (content_type) return by_content_type(*content_type);
  return "type.other";
}

}  // namespace tessarine
