#include "content_typer.h"

#include <algorithm>
#include <vector>

#include "mime_identifier.h"
#include "tessarine/classify_type.h"

namespace tessarine::index {
namespace {

// Says nothing about a file: treated as no answer.
constexpr std::string_view kUnknown = "application/octet-stream";

}  // namespace

ContentTyper::ContentTyper(bool read_contents)
    : globs_(platform::system_mime_globs()), read_contents_(read_contents) {}

std::optional<std::string> ContentTyper::type_of(std::string_view path, std::string_view name,
                                                 int dir_fd) {
  if (classify_type(path, std::nullopt) != "type.other") return std::nullopt;
  auto mime = mime_of(name, dir_fd);
  if (!mime) return std::nullopt;
  return identifier_for_mime(*mime);
}

// The name first, as a file manager would: one best glob settles it. When
// no glob matches, or several tie, the file's first bytes decide.
std::optional<std::string> ContentTyper::mime_of(std::string_view name, int dir_fd) {
  std::vector<std::string> globbed = globs_.match(name);
  std::erase(globbed, kUnknown);
  if (globbed.size() == 1) return globbed.front();

  std::optional<std::string> sniffed;
  if (read_contents_) {
    const std::string name_z(name);
    sniffed = sniffer_.mime_of(dir_fd, name_z.c_str());
    if (sniffed == kUnknown) sniffed.reset();
  }
  if (globbed.empty()) return sniffed;
  if (!sniffed) return globbed.front();
  if (std::find(globbed.begin(), globbed.end(), *sniffed) != globbed.end()) return sniffed;
  // Plain text only says the file is text: pick the text type among the
  // tied globs (*.vhd is VHDL source as text, a disk image otherwise).
  if (*sniffed == "text/plain") {
    const auto text = std::find_if(globbed.begin(), globbed.end(),
                                   [](const std::string& m) { return m.starts_with("text/"); });
    return text != globbed.end() ? *text : globbed.front();
  }
  return sniffed;
}

}  // namespace tessarine::index
