#include "data_folder.h"

#include <QDir>

namespace dataFolder {

QString path() {
  // Read the variable as the engine does, so both always agree: an empty or
  // relative value counts as unset, as the XDG rules say.
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/share");
  }
  const QString folder = QDir::cleanPath(base + QStringLiteral("/tessarine"));
  QDir().mkpath(folder);
  return folder;
}

QString reportCache() { return path() + QStringLiteral("/last_report.json"); }

}  // namespace dataFolder
