/*
 * Converts the core platform layer's std::string paths to QStrings. With no home folder, the
 * folder getters give empty text and the "~" helpers give back the path unchanged.
 */
#include "platform/user_folders.h"

#include <optional>
#include <string>

#include "linux/data_dir.h"
#include "linux/home_folder.h"

namespace platform {
namespace {

QString fromPath(const std::optional<std::string>& path) {
  return path ? QString::fromStdString(*path) : QString();
}

}  // namespace

QString homeFolder() { return fromPath(tessarine::platform::home_dir()); }

QString dataFolder() { return fromPath(tessarine::platform::data_dir()); }

QString abbreviateHome(const QString& path) {
  const auto home = tessarine::platform::home_dir();
  if (!home) return path;
  // The path goes through toStdString and fromStdString, so it crosses to the core as UTF-8 and
  // comes back the same way.
  return QString::fromStdString(tessarine::platform::abbreviate_home(path.toStdString(), *home));
}

QString expandHome(const QString& path) {
  const auto home = tessarine::platform::home_dir();
  if (!home) return path;
  return QString::fromStdString(tessarine::platform::expand_home(path.toStdString(), *home));
}

}  // namespace platform
