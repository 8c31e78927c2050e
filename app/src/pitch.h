// What the banner at the top of the overview hands the user: the location of
// tessarine-mcp beside the app, and the setup text that connects an AI
// client to it, copied to the clipboard.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Pitch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // tessarine-mcp in the folder `appDir`, or the bare name without one.
  static QString mcpPathIn(const QString& appDir);
  // tessarine-mcp beside the running executable; whether it exists is not
  // checked.
  Q_INVOKABLE static QString mcpPath();
  // The setup text in the current language, with mcpPath() in every place
  // that names the server.
  Q_INVOKABLE static QString setupText();
  // Puts setupText() on the clipboard as plain text.
  Q_INVOKABLE static void copySetup();
  // "⚡ 12.3 s" from milliseconds.
  Q_INVOKABLE static QString elapsedText(qint64 ms);
};
