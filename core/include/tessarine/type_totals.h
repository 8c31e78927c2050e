// Bytes and file counts per file type, and the bytes of all files, over a set
// of index hits: what a report's type distribution and its index total are
// made of. The file index keeps one of these for the hits of the report's
// floor, written with the rows, so a report can read a handful of figures
// instead of every large file.
//
// Sums saturate: bogus sizes from an index must not overflow them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine {

struct TypeTally {
  std::int64_t bytes = 0;
  std::uint64_t count = 0;
};

class TypeTotals {
 public:
  TypeTotals();

  // Counts one file among all files and, unless it is a folder (content type
  // public.folder), in its type.
  void add(std::string_view path, const std::optional<std::string>& content_type,
           std::int64_t size);

  // Takes back one file that add counted, e.g. one found gone since: the
  // reverse of add, never below zero.
  void remove(std::string_view path, const std::optional<std::string>& content_type,
              std::int64_t size);

  // Sets what was tallied elsewhere. False for a key that is not one of
  // kTypeKeys: the tally then cannot stand for this build's types.
  bool set_type(std::string_view key, TypeTally tally);
  void set_all(TypeTally tally) { all_ = tally; }

  // One tally per type, in the order of kTypeKeys.
  const std::vector<TypeTally>& per_type() const { return per_type_; }
  // Every file, folders included.
  const TypeTally& all() const { return all_; }

 private:
  std::vector<TypeTally> per_type_;
  TypeTally all_;
};

// The totals an index keeps for its files of at least `floor_bytes`, or
// nullopt when it keeps none for that floor (an index written before it kept
// any, or none at all): the caller then tallies the hits itself.
using IndexTotalsFn = std::function<std::optional<TypeTotals>(std::int64_t floor_bytes)>;

}  // namespace tessarine
