// The two texts a trash entry is made of: the name it gets inside files/ and
// info/, and the .trashinfo file that tells where it came from. Desktop file
// managers and trash-cli read both, so their shape is fixed by the
// freedesktop.org Trash layout, not by us.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarine::platform {

// The longest entry name: NAME plus ".trashinfo" must fit in one 255-byte
// file name.
inline constexpr std::size_t kMaxTrashEntryName = 255 - 10;

// The name to try for the `attempt`-th time (1, 2, ...) when trashing an item
// called `name`: the name itself first, then "stem.2.ext", "stem.3.ext", and
// so on. The stem is shortened (never inside a UTF-8 sequence) so that the
// result never exceeds kMaxTrashEntryName bytes.
std::string trash_entry_name(std::string_view name, std::uint32_t attempt);

// `path` with every byte outside A-Z a-z 0-9 - . _ ~ / written as %XX, the
// form the Path= line takes.
std::string percent_encode_path(std::string_view path);

// The whole .trashinfo text: where the item was (`original`, absolute for the
// home trash, relative to the top folder of the mount otherwise) and when it
// was trashed, as local time.
std::string trash_info_text(std::string_view original, std::int64_t unix_seconds);

}  // namespace tessarine::platform
