/*
 * Places tessarine-mcp in the folder of the running executable and puts that path into the
 * localised setup text, which copySetup then hands to the clipboard. elapsedText formats a
 * duration with the core's seconds_text.
 */
#include "pitch.h"

#include <QCoreApplication>
#include <algorithm>

#include "clipboard.h"

#include "l10n.h"
#include "tessarine/human_size.h"

QString Pitch::mcpPathIn(const QString& appDir) {
  const QString name = QStringLiteral("tessarine-mcp");
  if (appDir.isEmpty()) return name;
  // "/opt/app" and "/opt/app/" both give "/opt/app/tessarine-mcp".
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
  // Negative milliseconds are clamped to 0 before the unsigned cast, which would otherwise wrap.
  return QStringLiteral("⚡ ") +
         QString::fromStdString(tessarine::seconds_text(static_cast<std::uint64_t>(std::max<qint64>(ms, 0))));
}
