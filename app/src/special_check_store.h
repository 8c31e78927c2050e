// The special check tab's model: which window to measure, one run of the
// engine's "special-check" at a time, and the last record that decoded.
//
// Lives on the main thread, owned by the screen. A failed load keeps the
// record already shown and only sets `errorMessage`; nothing is kept on disk
// (the engine keeps the baseline).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class EngineRun;

class SpecialCheckStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The record as nested maps with camelCase keys, or null.
  Q_PROPERTY(QVariant report READ report NOTIFY reportChanged)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
  // "lastHour", "today" or "baseline"; anything else is refused.
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)

 public:
  // The modes in the order the screen offers them.
  static const QStringList kModes;

  explicit SpecialCheckStore(QObject* parent = nullptr);
  ~SpecialCheckStore() override;

  QVariant report() const { return report_; }
  bool isLoading() const { return loading_; }
  QString errorMessage() const { return errorMessage_; }
  QString mode() const { return mode_; }
  void setMode(const QString& mode);

  // Measures the current mode's window, unless a run is going; a mode
  // changed meanwhile is measured when that run ends.
  Q_INVOKABLE void load();
  // Saves a new baseline through the engine, then measures since it. Its
  // own outcome is not shown: the load after it says what the engine has.
  Q_INVOKABLE void resetBaseline();

 signals:
  void reportChanged();
  void isLoadingChanged();
  void errorMessageChanged();
  void modeChanged();

 private:
  void setLoading(bool loading);
  void setErrorMessage(const QString& message);

  QVariant report_;
  bool loading_ = false;
  QString errorMessage_;
  QString mode_ = QStringLiteral("today");
  QPointer<EngineRun> run_;
};
