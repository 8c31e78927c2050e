// Showing a path in the file manager, selected; when no file manager answers
// on the bus, its folder is opened with the desktop's default handler.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Reveal : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // A leading "~" stands for the home folder.
  Q_INVOKABLE static void reveal(const QString& path);
};
