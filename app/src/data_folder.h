// The data folder the app shares with the engine: $XDG_DATA_HOME/tessarine,
// else ~/.local/share/tessarine. last_report.json lives beside cache.db.
// Without an absolute home folder there is none, and both are empty.
#pragma once

#include <QString>

namespace dataFolder {
// The folder, created with its parents when missing (a failure to create it
// is left to the caller's later read or write).
QString path();
QString reportCache();  // path() + "/last_report.json"
}  // namespace dataFolder
