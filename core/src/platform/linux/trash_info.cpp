#include "trash_info.h"

#include <time.h>

#include <ctime>

namespace tessarine::platform {
namespace {

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of `text` of at most `limit` bytes that does not end
// inside a UTF-8 sequence. A name that is not UTF-8 loses at most three more
// bytes than it has to.
std::string_view utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  for (int back = 0; back < 3 && cut > 0 && is_continuation(text[cut]); ++back) --cut;
  return text.substr(0, cut);
}

}  // namespace

std::string trash_entry_name(std::string_view name, std::uint32_t attempt) {
  const std::string counter = attempt <= 1 ? "" : "." + std::to_string(attempt);
  // "report.pdf" becomes "report.2.pdf"; a leading dot (".bashrc") is part of
  // the stem, not an extension. An extension so long that the stem would have
  // to vanish to make room is treated as part of the stem.
  std::string_view stem = name;
  std::string_view ext;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0 && name.size() - dot <= kMaxTrashEntryName / 2) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  const std::size_t room = kMaxTrashEntryName - counter.size() - ext.size();
  std::string entry(utf8_prefix(stem, room));
  entry += counter;
  entry += ext;
  return entry;
}

std::string percent_encode_path(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                      byte == '~' || byte == '/';
    if (keep) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string trash_info_text(std::string_view original, std::int64_t unix_seconds) {
  const time_t when = static_cast<time_t>(unix_seconds);
  struct tm local {};
  char date[32] = "1970-01-01T00:00:00";
  if (::localtime_r(&when, &local) != nullptr) {
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  }
  std::string text = "[Trash Info]\nPath=";
  text += percent_encode_path(original);
  text += "\nDeletionDate=";
  text += date;
  text += '\n';
  return text;
}

}  // namespace tessarine::platform
