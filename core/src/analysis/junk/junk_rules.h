// The fixed table of junk rules: what the inventory looks for, how it finds
// it, and how safe it is to delete. The table's order decides ties between
// equal sizes and the order of the categories reported absent.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessarine::junk {

enum class Detect {
  paths,       // fixed paths, each starting with "/", "~/" or a "${VAR:-default}"
               // (see locations.h)
  names,       // folder names searched below the home folder
  extensions,  // loose files of these extensions and at least kModelMinBytes
};

// A build product known by its folder name and the project file beside it
// (markers as in FolderPattern: "Cargo.toml", "*.csproj", "/CMakeCache.txt").
struct ProductFolder {
  std::string_view name;
  std::span<const std::string_view> markers;  // any one will do; none: the name alone
};

struct JunkRule {
  std::string_view id;  // also the `rule` column of the remembered folders
  std::string_view label_key;
  std::string_view reason_key;
  std::uint32_t confidence;  // 1 to 10; higher is safer to delete
  Detect detect;
  std::span<const std::string_view> values;  // the paths, names or extensions
  // A Names rule's folders that count only beside their project's marker,
  // searched in the same walk as its plain names.
  std::span<const ProductFolder> products = {};
  // A Names rule whose last search found nothing: whether the next run
  // searches again (venv and node_modules, which most developers' homes
  // hold) or waits for the next full search. Most homes hold no project of
  // most kinds, and searching again for each of those would walk the whole
  // home folder on every run.
  bool search_again_when_none = false;
};

// Loose model files smaller than this are not worth reporting: 50 MiB.
inline constexpr std::int64_t kModelMinBytes = 52'428'800;

// All rules in table order; the one Extensions rule is the last.
std::span<const JunkRule> junk_rules();

// The Extensions rule (loose model files).
const JunkRule& model_files_rule();

}  // namespace tessarine::junk
