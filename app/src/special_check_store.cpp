#include "special_check_store.h"

#include "engine_call.h"
#include "l10n.h"

const QStringList SpecialCheckStore::kModes = {
    QStringLiteral("lastHour"), QStringLiteral("today"), QStringLiteral("baseline")};

// The record's headline, reasons and labels are in the language the engine
// was asked for: a record on screen is measured again in the new one.
SpecialCheckStore::SpecialCheckStore(QObject* parent) : QObject(parent) {
  connect(&l10n::Language::instance(), &l10n::Language::codeChanged, this, [this] {
    if (!loading_ && report_.isValid()) load();
  });
}

// A run still going is a child of this object: deleting it ends its engine.
SpecialCheckStore::~SpecialCheckStore() = default;

void SpecialCheckStore::setMode(const QString& mode) {
  if (mode == mode_ || !kModes.contains(mode)) return;
  mode_ = mode;
  emit modeChanged();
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
  const QString measured = mode_;
  const QString measuredLang = l10n::lang();
  const auto finished = [this, measured, measuredLang](const CallOutcome& outcome) {
    run_ = nullptr;
    if (outcome.value) {
      report_ = *outcome.value;
      emit reportChanged();
    } else {
      setErrorMessage(outcome.value.error());
    }
    setLoading(false);
    // A mode picked while this run went on was not measured: the record on
    // screen would answer another question than the picker shows. A language
    // picked meanwhile is the same: its texts are in the old one.
    if (mode_ != measured || l10n::lang() != measuredLang) load();
  };
  run_ = startCall(engineCalls::specialCheck(mode_, QDateTime::currentDateTime()), this, finished);
}

void SpecialCheckStore::resetBaseline() {
  if (loading_) return;
  setLoading(true);
  run_ = startCall(engineCalls::resetBaseline(), this, [this](const CallOutcome&) {
    run_ = nullptr;
    setLoading(false);
    setMode(QStringLiteral("baseline"));
    load();
  });
}
