#include "report_store.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>

#include "data_folder.h"
#include "engine.h"
#include "record_decoder.h"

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

}  // namespace

ReportStore::ReportStore(QObject* parent) : QObject(parent), progressTimer_(new QTimer(this)) {
  progressTimer_->setSingleShot(true);
  progressTimer_->setInterval(kProgressIntervalMs);
  connect(progressTimer_, &QTimer::timeout, this, &ReportStore::publishProgress);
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
    auto decoded = records::decode(bytes, records::kReport);
    if (decoded) {
      setReport(std::move(*decoded), QFileInfo(file).lastModified(), true);
    } else {
      QFile::remove(cacheFile());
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
  auto* run = new EngineRun({QStringLiteral("report")}, true, EngineRun::kReportTimeout, this);
  refreshRun_ = run;
  connect(run, &EngineRun::progress, this, &ReportStore::takeProgress);
  connect(run, &EngineRun::finished, this, [this, run](const EngineResult& result) {
    run->deleteLater();
    finishRefresh(result);
  });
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

void ReportStore::finishRefresh(const EngineResult& result) {
  publishProgress();  // the last step the engine reported stays on screen
  if (!result.ok()) {
    setError(result.error.description());
    setRefreshing(false);
    return;
  }
  auto decoded = records::decode(result.output, records::kReport);
  if (!decoded) {
    setError(decoded.error());
    setRefreshing(false);
    return;
  }
  writeCache(result.output);
  setReport(std::move(*decoded), QDateTime::currentDateTime(), false);
  setRefreshing(false);
}

void ReportStore::trash(const QStringList& paths,
                        std::function<void(std::optional<QVariantMap>)> done) {
  QStringList args{QStringLiteral("clean"), QStringLiteral("--yes")};
  args += paths;
  auto* run = new EngineRun(args, false, EngineRun::kCleanTimeout, this);
  connect(run, &EngineRun::finished, this,
          [this, run, done = std::move(done)](const EngineResult& result) {
            run->deleteLater();
            finishTrash(result, done);
          });
}

void ReportStore::trash(const QStringList& paths, const QJSValue& done) {
  QJSValue callback = done;
  trash(paths, [this, callback](std::optional<QVariantMap> result) mutable {
    if (!callback.isCallable()) return;
    QJSEngine* engine = qjsEngine(this);
    if (engine == nullptr) return;
    callback.call({result ? engine->toScriptValue(*result) : QJSValue(QJSValue::NullValue)});
  });
}

void ReportStore::finishTrash(const EngineResult& result,
                              const std::function<void(std::optional<QVariantMap>)>& done) {
  std::optional<QVariantMap> decoded;
  if (result.ok()) {
    if (auto d = records::decode(result.output, records::kDeleteResult)) decoded = std::move(*d);
  }
  if (done) done(decoded);
  if (decoded && decoded->value(QStringLiteral("freedBytes")).toLongLong() >= 1) {
    const QVariantMap victory{
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("freedBytes"), decoded->value(QStringLiteral("freedBytes"))},
        {QStringLiteral("freedHuman"), decoded->value(QStringLiteral("freedHuman"))},
        {QStringLiteral("count"), okCount(*decoded)},
    };
    QTimer::singleShot(kVictoryDelayMs, this, [this, victory] { setVictory(victory); });
  }
  refresh();
}

void ReportStore::setReport(QVariantMap report, QDateTime produced, bool stale) {
  report_ = std::move(report);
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

void ReportStore::setRequestedTab(const QString& tab) {
  if (requestedTab_ == tab) return;
  requestedTab_ = tab;
  emit requestedTabChanged();
}
