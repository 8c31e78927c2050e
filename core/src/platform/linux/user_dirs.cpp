/*
 * Finds the user's videos folder from the shell-style user-dirs.dirs file. The file is read whole
 * and handed to parse_user_dir, which splits it into lines, trims them, keeps those assigning the
 * wanted key, then unquotes and expands each value. The fallback is the home folder plus
 * "/Videos".
 */
#include "user_dirs.h"

#include <fstream>
#include <sstream>

#include "../env.h"
#include "home_folder.h"
#include "path_text.h"

namespace tessarine::platform {
namespace {

std::string_view trim(std::string_view text) {
  // Only spaces, tabs and carriage returns are trimmed; an all-blank line becomes empty.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The value after "=" as the shell reads it: inside double quotes a
// backslash escapes the next character (xdg-user-dirs escapes `"`, `\`, `$`
// and "`" that way); unquoted, the value ends at white space.
std::string unquote(std::string_view value) {
  std::string out;
  // An unquoted value ends at the first space or tab. A quoted one ends at the closing quote or at
  // the end of the text: "$HOME/My \"Films\"" gives $HOME/My "Films".
  if (!value.starts_with('"')) {
    const std::size_t end = value.find_first_of(" \t");
    return std::string(value.substr(0, end));
  }
  for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

// "$HOME" and "$HOME/rest" expand; any other value is kept only when it is
// already absolute.
std::optional<std::string> expand(const std::string& value, std::string_view home) {
  std::string path;
  if (value == "$HOME" || value.starts_with("$HOME/")) {
    // substr(5) drops "$HOME" and keeps the slash of the rest, so "$HOME/Films" with home /home/a
    // gives /home/a/Films.
    path = std::string(home) + value.substr(5);
  } else {
    path = value;
  }
  if (!path.starts_with('/')) return std::nullopt;
  trim_trailing_slashes(path);
  return path;
}

std::string read_file(const std::string& path) {
  // A missing or unreadable file gives empty text, which parse_user_dir answers with none.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string config_dir(const std::string& home) {
  if (auto xdg = env_path("XDG_CONFIG_HOME")) return std::move(*xdg);
  return home + "/.config";
}

}  // namespace

std::optional<std::string> parse_user_dir(std::string_view text, std::string_view key,
                                          std::string_view home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // Without a final newline the last line is taken whole and the text emptied, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.starts_with(key)) continue;
    line = trim(line.substr(key.size()));
    // The '=' check turns away longer keys that only begin with `key`, such as XDG_VIDEOS_DIRX.
    // Each accepted value overwrites `found`, so the last one wins.
    if (!line.starts_with('=')) continue;
    if (auto path = expand(unquote(trim(line.substr(1))), home)) found = std::move(path);
  }
  return found;
}

std::optional<std::string> videos_dir() {
  auto home = home_dir();
  if (!home) return std::nullopt;
  trim_trailing_slashes(*home);
  const std::string text = read_file(config_dir(*home) + "/user-dirs.dirs");
  if (auto named = parse_user_dir(text, "XDG_VIDEOS_DIR", *home)) return named;
  // A home of "/" would otherwise give "//Videos".
  return *home == "/" ? "/Videos" : *home + "/Videos";
}

}  // namespace tessarine::platform
