// Small texts made from report figures, shared by the status line, the orb
// caption and the screens. Sizes and durations are written by the rules
// every program shares (tessarine/human_size.h).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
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
  // How a move to the Trash went, for the line beside the list it came
  // from: {ok, text}. `result` is the cleanup's answer or {error}; ok only
  // when something moved ("Freed 2.00 GB"); a refusal carries the engine's
  // reason for the first path it kept; nothing at all gives empty text.
  Q_INVOKABLE static QVariantMap cleanupNotice(const QVariant& result);
  // "999 MB" below 10^9 bytes, else "1.00 GB": decimal units, rounded only
  // after the unit is chosen, so one byte short of 10^9 reads "1000 MB".
  Q_INVOKABLE static QString humanBytesGB(qint64 bytes);
  // Bytes as "12.34 GB", whatever their size.
  Q_INVOKABLE static QString gigabytes(qint64 bytes);
  // The integer with the display language's thousands separators.
  Q_INVOKABLE static QString grouped(qint64 n);
  // A rate for a figure's side: three decimals when it is above 0 and below
  // 0.1 (a slow trickle still shows), else one.
  Q_INVOKABLE static QString rate(double perMinute);
  // The path with the home folder written as "~"; other paths unchanged.
  Q_INVOKABLE static QString tildePath(const QString& path);
  // A leading "~" made the home folder again.
  Q_INVOKABLE static QString expandTilde(const QString& path);
};
