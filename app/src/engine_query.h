// One engine query run for a view, through the typed calls: the largest
// files of a type, or the heaviest folders under one. Views bind to
// `running`, `result` and `errorMessage`; the engine is ended when the view
// goes away.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "engine_call.h"

class EngineQuery : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool running READ running NOTIFY stateChanged)
  Q_PROPERTY(bool finished READ finished NOTIFY stateChanged)
  Q_PROPERTY(QVariant result READ result NOTIFY stateChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

 public:
  explicit EngineQuery(QObject* parent = nullptr);
  ~EngineQuery() override;

  bool running() const { return run_ != nullptr; }
  bool finished() const { return finished_; }
  QVariant result() const { return result_; }
  QString errorMessage() const { return errorMessage_; }

  // Each runs its call; a call while one runs replaces it.
  Q_INVOKABLE void topFiles(const QString& typeKey, int n, qint64 minBytes);
  Q_INVOKABLE void hotspots(const QString& folder, int depth);
  // Takes rows at or under `paths` (just moved to the Trash) out of the
  // answer shown, so it stays true until it is asked again.
  Q_INVOKABLE void dropPaths(const QStringList& paths);

 signals:
  void stateChanged();

 private:
  void start(const EngineCall& call);
  void take(const CallOutcome& outcome);

  QPointer<EngineRun> run_;
  bool finished_ = false;
  QVariant result_;
  QString errorMessage_;
};
