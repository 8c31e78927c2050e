#include "data_folder.h"

#include <QDir>

#include "platform/user_folders.h"

namespace dataFolder {

QString path() {
  // The engine's own rule, so both always agree on where the state lives.
  const QString folder = platform::dataFolder();
  if (!folder.isEmpty()) QDir().mkpath(folder);
  return folder;
}

QString reportCache() {
  const QString folder = path();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/last_report.json");
}

}  // namespace dataFolder
