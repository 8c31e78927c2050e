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

  // A leading "~" stands for the home folder. The name is the one every
  // screen knows this action by, whatever the file manager is called.
  Q_INVOKABLE static void revealInFinder(const QString& path);
};
