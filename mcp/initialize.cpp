/*
 * Builds the result sent for an initialize request: a fixed object that declares tool support,
 * gives guidance for the client's model, and names the protocol version and the server. Nothing is
 * read from the request, so every call yields the same object.
 */
#include "initialize.h"

namespace tessarine::mcp {

// The client's model reads this text to decide which tools to call and how: the cheap report
// first, the directory-walking tools only when asked, and explicit confirmation before the one
// tool that writes.
const std::string_view kInstructions =
    "Tessarine answers disk questions without walking the filesystem, so most answers come back "
    "in well under a second.\n"
    "\n"
    "Start with `disk_report`. It does not walk directories and typically returns in ~0.3 s with "
    "volume usage, type distribution, the largest files and forgotten large files. Answer the "
    "user from that first, then offer to go deeper.\n"
    "\n"
    "Only call these when the user actually wants them \u2014 they walk directories and can take "
    "tens of seconds:\n"
    "  \u2022 `ai_junk` \u2014 model caches, package caches, build artifacts, virtualenvs, each "
    "with a deletion-confidence score 1-10 and the reason. Detection only.\n"
    "  \u2022 `folder_hoards` \u2014 the biggest folders measured on disk.\n"
    "  \u2022 `scan_folder` \u2014 deep scan of one folder you already suspect.\n"
    "\n"
    "`clean_paths` moves paths to the Trash (recoverable) and is the only tool that writes. "
    "Always show the user exactly what will be moved and get explicit confirmation first. Never "
    "call it on a path the user has not seen and approved.\n"
    "\n"
    "Report numbers as Tessarine gives them, including the honesty fields: `index_degraded` "
    "means this machine's file index is incomplete, so the index-derived lists cannot be "
    "trusted; `not_included` lists what this fast answer deliberately skipped.";

SortedJson initialize_result() {
  SortedJson result = SortedJson::object();
  // Declares only the tools capability, as an empty object with no sub-fields set.
  result["capabilities"] = {{"tools", SortedJson::object()}};
  result["instructions"] = kInstructions;
  result["protocolVersion"] = "2024-11-05";
  result["serverInfo"] = {{"name", "tessarine"}, {"version", "0.1.0"}};
  return result;
}

}  // namespace tessarine::mcp
