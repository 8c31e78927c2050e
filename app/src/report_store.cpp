#include "report_store.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>
#include <utility>

#include "data_folder.h"
#include "engine_call.h"
#include "l10n.h"
#include "report_pruning.h"

namespace {

int okCount(const QVariantMap& result) {
  int n = 0;
  for (const QVariant& outcome : result.value(QStringLiteral("outcomes")).toList()) {
    if (outcome.toMap().value(QStringLiteral("ok")).toBool()) ++n;
  }
  return n;
}

// Replaces the cache in one step, so a crash mid-write never leaves half a
// report for the next launch to throw away.
void writeCache(const QByteArray& bytes) {
  QSaveFile file(ReportStore::cacheFile());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(bytes);
  file.commit();
}

// A report written in another language than the one chosen would put two
// languages on one screen (type names, reasons, notes): it waits for the
// refresh instead.
bool isShowable(const QVariantMap& report) {
  return report.value(QStringLiteral("lang")).toString() == l10n::lang();
}

}  // namespace

ReportStore::ReportStore(QObject* parent) : QObject(parent), progressTimer_(new QTimer(this)) {
  progressTimer_->setSingleShot(true);
  progressTimer_->setInterval(kProgressIntervalMs);
  connect(progressTimer_, &QTimer::timeout, this, &ReportStore::publishProgress);
  connect(&l10n::Language::instance(), &l10n::Language::codeChanged, this,
          &ReportStore::followLanguage);
}

// The engine writes names, reasons and notes in the language it is asked
// for: a report on screen is fetched again in the new one, while the old
// stays shown. A run under way in the old language is followed by one more.
void ReportStore::followLanguage() {
  if (refreshing_) {
    refreshAgain_ = true;
  } else if (report_) {
    refresh();
  }
}

// Runs still under way are children of the store and end with it; their
// engines are ended by EngineRun's destructor.
ReportStore::~ReportStore() = default;

QString ReportStore::cacheFile() { return dataFolder::reportCache(); }

void ReportStore::loadCachedThenRefresh() {
  QFile file(cacheFile());
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    file.close();
    // Read as the engine's answer to the report call would be.
    auto decoded = engineCalls::report().decode(bytes);
    if (!decoded) {
      QFile::remove(cacheFile());
    } else if (isShowable(decoded->toMap())) {
      // Files deleted since are left out before the first frame: a stat
      // each, for the few dozen rows the lists hold.
      setReport(reportPruning::withoutMissingFiles(
                    decoded->toMap(), [](const QString& path) { return QFileInfo::exists(path); }),
                QFileInfo(file).lastModified(), true);
    }
  }
  refresh();
}

void ReportStore::refresh() {
  if (refreshing_) return;
  setRefreshing(true);
  setError({});
  progressPct_ = 0;
  progressMsg_.clear();
  pendingProgress_.reset();
  emit progressChanged();
  refreshRun_ = startCall(
      engineCalls::report(), this, [this](const CallOutcome& outcome) { finishRefresh(outcome); },
      [this](int pct, const QString& msg) { takeProgress(pct, msg); });
}

void ReportStore::cancel() {
  if (!refreshRun_) return;
  refreshAgain_ = false;
  refreshRun_->cancel();
}

void ReportStore::takeProgress(int pct, const QString& msg) {
  pendingProgress_.emplace(pct, msg);
  if (!progressTimer_->isActive()) {
    publishProgress();
    progressTimer_->start();
  }
}

void ReportStore::publishProgress() {
  if (!pendingProgress_) return;
  std::tie(progressPct_, progressMsg_) = std::move(*pendingProgress_);
  pendingProgress_.reset();
  emit progressChanged();
  progressTimer_->start();
}

void ReportStore::finishRefresh(const CallOutcome& outcome) {
  publishProgress();  // the last step the engine reported stays on screen
  if (std::exchange(refreshAgain_, false)) {
    setRefreshing(false);
    refresh();
    return;
  }
  if (!outcome.value) {
    setError(outcome.value.error());
    setRefreshing(false);
    return;
  }
  writeCache(outcome.output);
  setReport(outcome.value->toMap(), QDateTime::currentDateTime(), false);
  setRefreshing(false);
}

void ReportStore::trash(const QStringList& paths, TrashDone done) {
  startCall(engineCalls::clean(paths), this,
            [this, done = std::move(done)](const CallOutcome& outcome) { finishTrash(outcome, done); });
}

void ReportStore::trash(const QStringList& paths, const QJSValue& done) {
  QJSValue callback = done;
  trash(paths, [this, callback](std::expected<QVariantMap, QString> result) mutable {
    if (!callback.isCallable()) return;
    QJSEngine* engine = qjsEngine(this);
    if (engine == nullptr) return;
    const QVariantMap answer =
        result ? *result : QVariantMap{{QStringLiteral("error"), result.error()}};
    callback.call({engine->toScriptValue(answer)});
  });
}

void ReportStore::finishTrash(const CallOutcome& outcome, const TrashDone& done) {
  std::optional<QVariantMap> decoded;
  if (outcome.value) {
    decoded = outcome.value->toMap();
    takeOutMoved(*decoded);
  }
  if (done) {
    done(decoded ? std::expected<QVariantMap, QString>(*decoded)
                 : std::unexpected(outcome.value.error()));
  }
  if (decoded && decoded->value(QStringLiteral("freedBytes")).toLongLong() >= 1) {
    const QVariantMap victory{
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("freedBytes"), decoded->value(QStringLiteral("freedBytes"))},
        {QStringLiteral("freedHuman"), decoded->value(QStringLiteral("freedHuman"))},
        {QStringLiteral("count"), okCount(*decoded)},
    };
    QTimer::singleShot(kVictoryDelayMs, this, [this, victory] { setVictory(victory); });
  }
  // A report begun before the move would bring its paths back: it is
  // followed by one made after.
  if (refreshing_) {
    refreshAgain_ = true;
  } else {
    refresh();
  }
}

void ReportStore::takeOutMoved(const QVariantMap& result) {
  const QList<reportPruning::Moved> moved = reportPruning::movedOf(result);
  if (moved.isEmpty()) return;
  QStringList paths;
  for (const auto& m : moved) paths << m.path;
  if (report_) {
    report_ = reportPruning::withoutMoved(std::move(*report_), moved);
    reportValue_.reset();
    emit reportChanged();
  }
  emit pathsMoved(paths);
}

void ReportStore::setReport(QVariantMap report, QDateTime produced, bool stale) {
  report_ = std::move(report);
  reportValue_.reset();
  emit reportChanged();
  if (stale_ != stale) {
    stale_ = stale;
    emit isStaleChanged();
  }
  if (produced.isValid() && produced != lastUpdated_) {
    lastUpdated_ = produced;
    emit lastUpdatedChanged();
  }
}

QJSValue ReportStore::reportValue() const {
  if (!report_) return {};
  if (!reportValue_) {
    QJSEngine* engine = qjsEngine(this);
    if (engine == nullptr) return {};
    reportValue_ = engine->toScriptValue(*report_);
  }
  return *reportValue_;
}

void ReportStore::setRefreshing(bool refreshing) {
  if (refreshing_ == refreshing) return;
  refreshing_ = refreshing;
  emit isRefreshingChanged();
}

void ReportStore::setError(const QString& message) {
  if (errorMessage_ == message) return;
  errorMessage_ = message;
  emit errorMessageChanged();
}

void ReportStore::setVictory(const QVariant& victory) {
  victory_ = victory;
  emit victoryChanged();
}
