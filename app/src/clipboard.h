// The desktop's clipboard for the views' copy buttons.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clipboard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Empties the clipboard, then puts `text` on it as plain text, so no
  // richer copy of an earlier selection stays beside it.
  Q_INVOKABLE static void put(const QString& text);
  Q_INVOKABLE static QString text();
};
