#include "special_check_store.h"

#include <QTimeZone>

#include "engine.h"
#include "record_decoder.h"

const QStringList SpecialCheckStore::kModes = {
    QStringLiteral("lastHour"), QStringLiteral("today"), QStringLiteral("baseline")};

SpecialCheckStore::SpecialCheckStore(QObject* parent) : QObject(parent) {}

// A run still going is a child of this object: deleting it ends its engine.
SpecialCheckStore::~SpecialCheckStore() = default;

void SpecialCheckStore::setMode(const QString& mode) {
  if (mode == mode_ || !kModes.contains(mode)) return;
  mode_ = mode;
  emit modeChanged();
}

QString SpecialCheckStore::iso(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('Z');
}

QStringList SpecialCheckStore::arguments(const QString& mode, const QDateTime& now) {
  const QString command = QStringLiteral("special-check");
  if (mode == QLatin1String("baseline")) return {command, QStringLiteral("--baseline")};
  if (mode == QLatin1String("lastHour")) {
    return {command, QStringLiteral("--since"), iso(now.addSecs(-3600))};
  }
  // startOfDay, not midnight: where a clock change skips midnight, the day
  // starts at the first moment that exists.
  return {command, QStringLiteral("--since"), iso(now.date().startOfDay(now.timeZone()))};
}

void SpecialCheckStore::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  emit isLoadingChanged();
}

void SpecialCheckStore::setErrorMessage(const QString& message) {
  if (errorMessage_ == message) return;
  errorMessage_ = message;
  emit errorMessageChanged();
}

void SpecialCheckStore::load() {
  if (loading_) return;
  setLoading(true);
  setErrorMessage({});
  auto* run = new EngineRun(arguments(mode_, QDateTime::currentDateTime()), false, EngineRun::kCheckTimeout, this);
  run_ = run;
  const QString measured = mode_;
  connect(run, &EngineRun::finished, this, [this, run, measured](const EngineResult& result) {
    run->deleteLater();
    run_ = nullptr;
    if (!result.ok()) {
      setErrorMessage(result.error.description());
    } else if (auto record = records::decode(result.output, records::kSpecialCheckReport)) {
      report_ = *record;
      emit reportChanged();
    } else {
      setErrorMessage(record.error());
    }
    setLoading(false);
    // A mode picked while this run went on was not measured: the record on
    // screen would answer another question than the picker shows.
    if (mode_ != measured) load();
  });
}

void SpecialCheckStore::resetBaseline() {
  if (loading_) return;
  setLoading(true);
  auto* run = new EngineRun({QStringLiteral("special-check"), QStringLiteral("--reset")}, false,
                             EngineRun::kCheckTimeout, this);
  run_ = run;
  connect(run, &EngineRun::finished, this, [this, run](const EngineResult&) {
    run->deleteLater();
    run_ = nullptr;
    setLoading(false);
    setMode(QStringLiteral("baseline"));
    load();
  });
}
