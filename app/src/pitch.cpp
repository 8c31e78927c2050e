#include "pitch.h"

#include <QCoreApplication>

#include "clipboard.h"

#include "l10n.h"
#include "overview_figures.h"

QString Pitch::mcpPathIn(const QString& appDir) {
  const QString name = QStringLiteral("tessarine-mcp");
  if (appDir.isEmpty()) return name;
  return appDir.endsWith(u'/') ? appDir + name : appDir + u'/' + name;
}

QString Pitch::mcpPath() {
  // Without an application object there is no executable to stand beside.
  if (!QCoreApplication::instance()) return mcpPathIn({});
  return mcpPathIn(QCoreApplication::applicationDirPath());
}

QString Pitch::setupText() {
  return l10n::format(QStringLiteral("gui.pitch.copy_block"), {mcpPath()});
}

void Pitch::copySetup() { Clipboard::put(setupText()); }

QString Pitch::elapsedText(qint64 ms) {
  return QStringLiteral("⚡ ") + OverviewFigures::seconds(ms);
}
