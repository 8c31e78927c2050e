// The user's folders as every program of this system knows them: the home
// folder (HOME when set and not empty, else the user database's), the data
// folder shared with the engine, and paths written with "~". On Linux these
// are the core's own rules, from its platform layer, so the app and the
// engine can never disagree on them.
#pragma once

#include <QString>

namespace platform {

// The home folder, or empty when there is none.
QString homeFolder();

// $XDG_DATA_HOME/tessarine when XDG_DATA_HOME is an absolute path, else
// <home>/.local/share/tessarine; empty without an absolute home folder.
QString dataFolder();

// `path` with the home folder written "~" ("~" itself, "~/rest"); other
// paths unchanged.
QString abbreviateHome(const QString& path);

// "~/rest" made a path below the home folder again; other text unchanged.
QString expandHome(const QString& path);

}  // namespace platform
