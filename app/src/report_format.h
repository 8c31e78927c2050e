// Small texts made from report figures, shared by the status line, the orb
// caption and the screens.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ReportFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "12.3 s" from the report's elapsed milliseconds; empty without a report.
  Q_INVOKABLE static QString elapsedSeconds(const QVariant& report);
  // The time of day in the display language's short form; empty when unset.
  Q_INVOKABLE static QString shortTime(const QDateTime& when);
  // The engine's failure text can hold progress lines before its own
  // message; one line on screen shows that message, the last line.
  Q_INVOKABLE static QString lastLine(const QString& text);
};
