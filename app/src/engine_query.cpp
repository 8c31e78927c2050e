/*
 * Holds at most one engine run for a view. start replaces any running call and clears the old
 * answer, and take stores the outcome. All four properties share stateChanged, which is emitted at
 * start, at the end and after dropPaths changes the answer.
 */
#include "engine_query.h"

#include "report_pruning.h"

EngineQuery::EngineQuery(QObject* parent) : QObject(parent) {}

// A run still going is a child of this object: deleting it ends its engine.
EngineQuery::~EngineQuery() = default;

void EngineQuery::topFiles(const QString& typeKey, int n, qint64 minBytes) {
  start(engineCalls::topFiles(typeKey, n, minBytes));
}

void EngineQuery::hotspots(const QString& folder, int depth) {
  start(engineCalls::hotspots(folder, depth));
}

void EngineQuery::start(const EngineCall& call) {
  // A new question replaces one still being answered; its engine ends.
  if (run_) {
    // The old run is disconnected before deletion, so its finished signal cannot reach take and
    // overwrite the new state.
    run_->disconnect(this);
    delete run_.data();
  }
  finished_ = false;
  result_.clear();
  errorMessage_.clear();
  run_ = startCall(call, this, [this](const CallOutcome& outcome) { take(outcome); });
  emit stateChanged();
}

void EngineQuery::take(const CallOutcome& outcome) {
  // run_ is cleared here because the run only deletes itself later; running turns false as soon as
  // the answer is in.
  run_ = nullptr;
  finished_ = true;
  if (outcome.value) {
    result_ = *outcome.value;
  } else {
    errorMessage_ = outcome.value.error();
  }
  emit stateChanged();
}

void EngineQuery::dropPaths(const QStringList& paths) {
  if (!result_.isValid() || paths.isEmpty()) return;
  QList<reportPruning::Moved> moved;
  for (const QString& path : paths) moved.append({path, 0});
  // A list answer is pruned directly; a map answer is pruned in its "entries" list. A map without
  // that key is left unchanged, and no signal is emitted.
  if (result_.typeId() == QMetaType::QVariantList) {
    result_ = reportPruning::rowsWithout(result_.toList(), moved);
  } else {
    QVariantMap map = result_.toMap();
    const QString entries = QStringLiteral("entries");
    if (!map.contains(entries)) return;
    map[entries] = reportPruning::rowsWithout(map.value(entries).toList(), moved);
    result_ = map;
  }
  emit stateChanged();
}
