#include "engine_query.h"

#include "engine.h"
#include "record_decoder.h"

EngineQuery::EngineQuery(QObject* parent) : QObject(parent) {}

// A run still going is a child of this object: deleting it ends its engine.
EngineQuery::~EngineQuery() = default;

void EngineQuery::start() {
  if (run_) return;
  finished_ = false;
  result_.clear();
  errorMessage_.clear();
  auto* run = new EngineRun(arguments_, false, EngineRun::kQueryTimeout, this);
  run_ = run;
  connect(run, &EngineRun::finished, this, [this, run](const EngineResult& result) {
    run->deleteLater();
    run_ = nullptr;
    take(result);
  });
  emit stateChanged();
}

void EngineQuery::take(const EngineResult& result) {
  finished_ = true;
  if (!result.ok()) {
    errorMessage_ = result.error.description();
  } else if (record_ == Record::TopFiles) {
    auto list = records::decodeList(result.output, records::kTopFile);
    if (list) result_ = *list;
    else errorMessage_ = list.error();
  } else {
    auto report = records::decode(result.output, records::kHotspotReport);
    if (report) result_ = *report;
    else errorMessage_ = report.error();
  }
  emit stateChanged();
}
