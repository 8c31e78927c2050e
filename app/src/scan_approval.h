// Whether the user has let the app scan: the start button of the first-run
// screen stores it once, and the app never clears it.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ScanApproval : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool approved READ approved NOTIFY approvedChanged)

 public:
  explicit ScanApproval(QObject* parent = nullptr);

  bool approved() const { return approved_; }
  Q_INVOKABLE void approve();
  // Approves every store made from now on, for this run only, storing
  // nothing: a screenshot asked for on the command line is itself the
  // request to scan. Call before the window is loaded.
  static void approveForThisRun();

 signals:
  void approvedChanged();

 private:
  bool approved_;
};
