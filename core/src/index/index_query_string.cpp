/*
 * Turns an IndexQuery into one predicate text: an optional size floor and an OR of file-name
 * suffix matches, joined by &&; a query with neither fails.
 */
#include <string>

#include "tessarine/index_query.h"

namespace tessarine {

Result<std::string> index_query_string(const IndexQuery& query) {
  std::string text;
  if (query.min_bytes) text = "kMDItemFSSize >= " + std::to_string(*query.min_bytes);
  if (!query.extensions.empty()) {
    std::string names = "(";
    for (std::size_t i = 0; i < query.extensions.size(); ++i) {
      if (i > 0) names += " || ";
      names += "kMDItemFSName == \"*." + query.extensions[i] + "\"c";
    }
    names += ")";
    // Both present, e.g. min_bytes 5 and {"mp4"}, gives kMDItemFSSize >= 5 && (kMDItemFSName ==
    // "*.mp4"c).
    text += text.empty() ? names : " && " + names;
  }
  if (text.empty()) return fail("MetaQuery needs at least one predicate (min_bytes or extensions)");
  return text;
}

}  // namespace tessarine
