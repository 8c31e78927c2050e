#include "engine_query.h"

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
  if (run_) return;
  finished_ = false;
  result_.clear();
  errorMessage_.clear();
  run_ = startCall(call, this, [this](const CallOutcome& outcome) { take(outcome); });
  emit stateChanged();
}

void EngineQuery::take(const CallOutcome& outcome) {
  run_ = nullptr;
  finished_ = true;
  if (outcome.value) {
    result_ = *outcome.value;
  } else {
    errorMessage_ = outcome.value.error();
  }
  emit stateChanged();
}
