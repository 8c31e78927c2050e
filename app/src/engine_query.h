// One engine command run for a view, its output decoded as one kind of
// record: the folder scan's hotspots, or a list of files. Views bind to
// `running`, `result` and `errorMessage`; the engine is ended when the view
// goes away.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "engine.h"

class EngineQuery : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList arguments MEMBER arguments_ NOTIFY argumentsChanged)
  Q_PROPERTY(Record record MEMBER record_ NOTIFY recordChanged)
  Q_PROPERTY(bool running READ running NOTIFY stateChanged)
  Q_PROPERTY(bool finished READ finished NOTIFY stateChanged)
  Q_PROPERTY(QVariant result READ result NOTIFY stateChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

 public:
  enum class Record { HotspotReport, TopFiles };
  Q_ENUM(Record)

  explicit EngineQuery(QObject* parent = nullptr);
  ~EngineQuery() override;

  bool running() const { return run_ != nullptr; }
  bool finished() const { return finished_; }
  QVariant result() const { return result_; }
  QString errorMessage() const { return errorMessage_; }

  // Runs the engine with `arguments` once; a second call while one runs is
  // ignored.
  Q_INVOKABLE void start();

 signals:
  void argumentsChanged();
  void recordChanged();
  void stateChanged();

 private:
  void take(const EngineResult& result);

  QStringList arguments_;
  Record record_ = Record::HotspotReport;
  QPointer<EngineRun> run_;
  bool finished_ = false;
  QVariant result_;
  QString errorMessage_;
};
