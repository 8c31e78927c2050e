// Where the checked app keeps what the special check reads: one table, so
// that a platform whose app keeps them elsewhere adds its own rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "../platform/linux/path_trust.h"

namespace tessarine::spc {

enum class Place {
  capture_cache,   // the pipeline's whole cache folder: its size
  recordings,      // screenshots and their OCR sidecars
  summaries,       // the activity summaries (memories) built from them
  call_record,     // one line per background model call
  ledger_folder,   // holds the usage ledger, state_<N>.sqlite
  config_file,     // the app's configuration, with the feature flags
};

// The folders the table's rows start from, resolved once per check.
struct PlaceRoots {
  std::string codex_home;  // $CODEX_HOME, else ~/.codex
  std::string temp_dir;    // $TMPDIR, else /tmp
};

// The roots from the environment and `home`, or none without a home.
std::optional<PlaceRoots> place_roots(const std::optional<std::string>& home);

// Every candidate path of `place`, in the order they are tried; the first
// that exists is the one read.
std::vector<std::string> candidates(Place place, const PlaceRoots& roots);

// Where a place was found, or what stopped the search.
struct Lookup {
  enum class State {
    found,      // `path` is there
    absent,     // no candidate exists
    blocked,    // the system would not say whether `path` exists: `error`
    untrusted,  // `path` lies in a shared folder and is not plainly the user's own: `distrust`
  };
  State state = State::absent;
  std::string path;
  int error = 0;
  platform::PathTrust distrust = platform::PathTrust::own;

  bool found() const { return state == State::found; }
};

// The first candidate of `place` that exists and may be read. Below a
// temporary folder that other accounts share, every folder from there down
// and the place itself must be the user's own (see check_own): another
// account could have made them first. A candidate that cannot be looked at
// or is not trusted is passed over for a later one, and reported when none
// is found.
Lookup look_up(Place place, const PlaceRoots& roots);

// The candidates joined for a reason text: "where we looked".
std::string looked_in(Place place, const PlaceRoots& roots);

// The program name of the capture process.
inline constexpr const char* kCaptureProcess = "codex_chronicle";

// The working-directory pattern (SQL LIKE) that tells the pipeline's own
// calls and ledger rows from the user's work.
inline constexpr const char* kAttributionMarker = "%chronicle%";

}  // namespace tessarine::spc
