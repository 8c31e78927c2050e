// The two JSON forms of the records.
//
// SortedJson objects write their keys in ascending byte order: that is the
// generic value the MCP server writes, at every depth. OrderedJson objects keep
// the records' declared field order: that is what the engine prints. Both come
// from one definition per record, so the forms differ only in key order.
//
// None of these throws: texts that are not valid UTF-8 are converted with
// U+FFFD as they enter the value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tessarine/records.h"
#include "tessarine/special_check_report.h"

namespace tessarine {

using SortedJson = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

template <class Json>
Json to_json(const VolumeInfo&);
template <class Json>
Json to_json(const TypeSlice&);
template <class Json>
Json to_json(const TopFile&);
template <class Json>
Json to_json(const PathSize&);
template <class Json>
Json to_json(const JunkItem&);
template <class Json>
Json to_json(const JunkAbsent&);
template <class Json>
Json to_json(const JunkReport&);
template <class Json>
Json to_json(const HoardReport&);
template <class Json>
Json to_json(const HotspotEntry&);
template <class Json>
Json to_json(const HotspotReport&);
template <class Json>
Json to_json(const DeleteOutcome&);
template <class Json>
Json to_json(const DeleteResult&);
template <class Json>
Json to_json(const FastReport&);
template <class Json>
Json to_json(const Report&);
template <class Json>
Json to_json(const std::vector<TopFile>&);  // a bare array
template <class Json>
Json to_json(const Measure&);
template <class Json>
Json to_json(const SpecialCheckReport&);

// Compact text: no spaces or line breaks, non-ASCII written as UTF-8.
std::string dump_compact(const SortedJson& value);
std::string dump_compact(const OrderedJson& value);

}  // namespace tessarine
