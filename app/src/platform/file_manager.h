// Showing a file selected in the desktop's file manager.
#pragma once

#include <QString>
#include <functional>

namespace platform {
// Asks the file manager to open the folder of `path` with that item
// selected. `answered` is called later, on this thread, with false when no
// file manager took the request. Never blocks.
void showInFileManager(const QString& path, std::function<void(bool)> answered);
}  // namespace platform
