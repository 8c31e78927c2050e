#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessarine {

// The ten type keys, which are also the localisation keys of their labels.
inline constexpr std::string_view kTypeKeys[] = {
    "type.video", "type.image",      "type.audio", "type.document", "type.archive",
    "type.app",   "type.disk_image", "type.code",  "type.data",     "type.other",
};

// Puts a file into one of the type buckets: by the extension of its name
// first, by the index's content type identifier only when the extension
// decides nothing. Pure; reads no file.
std::string_view classify_type(std::string_view path, std::optional<std::string_view> content_type);

// The same as a position in kTypeKeys.
std::size_t classify_type_index(std::string_view path,
                                std::optional<std::string_view> content_type);

}  // namespace tessarine
