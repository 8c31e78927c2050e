// The report on screen and everything that changes it: the cached report
// shown at launch, refreshes through the engine's "report" command with their
// progress, and cleanups through "clean --yes", each ending in a victory
// announcement when space was freed.
//
// Lives on the main thread; every property is written there. At most one
// refresh runs at a time; cleanups are not serialised, and each ends with a
// refresh (ignored when one is already running).
#pragma once

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <expected>
#include <functional>
#include <optional>

class EngineRun;
struct CallOutcome;

class ReportStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The report as nested objects with camelCase keys, or undefined. Made
  // into one script object per report, which every binding shares: a
  // QVariantMap would be copied into a new one at each read.
  Q_PROPERTY(QJSValue report READ reportValue NOTIFY reportChanged)
  Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)
  Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
  Q_PROPERTY(bool isStale READ isStale NOTIFY isStaleChanged)
  Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
  Q_PROPERTY(int progressPct READ progressPct NOTIFY progressChanged)
  Q_PROPERTY(QString progressMsg READ progressMsg NOTIFY progressChanged)
  // {id, freedBytes, freedHuman, count}, or null.
  Q_PROPERTY(QVariant victory READ victory WRITE setVictory NOTIFY victoryChanged)

 public:
  // How long after a cleanup's completion the victory is announced.
  static constexpr int kVictoryDelayMs = 450;

  explicit ReportStore(QObject* parent = nullptr);
  ~ReportStore() override;

  QVariant report() const { return report_ ? QVariant(*report_) : QVariant(); }
  QJSValue reportValue() const;
  bool hasReport() const { return report_.has_value(); }
  bool isRefreshing() const { return refreshing_; }
  bool isStale() const { return stale_; }
  QDateTime lastUpdated() const { return lastUpdated_; }
  QString errorMessage() const { return errorMessage_; }
  int progressPct() const { return progressPct_; }
  QString progressMsg() const { return progressMsg_; }
  QVariant victory() const { return victory_; }
  void setVictory(const QVariant& victory);
  // Progress reaches the views at most once per this many milliseconds, the
  // latest step winning: an engine may report far faster than a screen
  // redraws, and each step re-evaluates every binding that shows it.
  static constexpr int kProgressIntervalMs = 16;

  // Where the last successful report's bytes are kept.
  static QString cacheFile();

  // Shows the cached report, if any, then refreshes.
  Q_INVOKABLE void loadCachedThenRefresh();
  // Starts a refresh unless one is running.
  Q_INVOKABLE void refresh();
  // Ends a running refresh and its engine; the report shown stays.
  Q_INVOKABLE void cancel();
  // Moves `paths` to the Trash through the engine. `done` receives the
  // decoded result, or the reason there is none, on the main thread. What
  // was moved leaves the shown report at once, before the refresh.
  using TrashDone = std::function<void(std::expected<QVariantMap, QString>)>;
  void trash(const QStringList& paths, TrashDone done);
  // The same for QML: `done` is called with the result map, or with
  // {error: reason} when the engine gave none.
  Q_INVOKABLE void trash(const QStringList& paths, const QJSValue& done);

 signals:
  void reportChanged();
  void isRefreshingChanged();
  void isStaleChanged();
  void lastUpdatedChanged();
  void errorMessageChanged();
  void progressChanged();
  void victoryChanged();
  // Paths the engine has just moved to the Trash: views holding rows of
  // their own (a query's answer) drop them.
  void pathsMoved(const QStringList& paths);

 private:
  void finishRefresh(const CallOutcome& outcome);
  void finishTrash(const CallOutcome& outcome, const TrashDone& done);
  void takeOutMoved(const QVariantMap& result);
  void setReport(QVariantMap report, QDateTime produced, bool stale);
  void setRefreshing(bool refreshing);
  void setError(const QString& message);
  void takeProgress(int pct, const QString& msg);
  void publishProgress();
  void followLanguage();

  std::optional<QVariantMap> report_;
  // The script object of report_, made on first read after each change.
  mutable std::optional<QJSValue> reportValue_;
  bool refreshing_ = false;
  bool refreshAgain_ = false;
  bool stale_ = false;
  QDateTime lastUpdated_;
  QString errorMessage_;
  int progressPct_ = 0;
  QString progressMsg_;
  std::optional<std::pair<int, QString>> pendingProgress_;
  QTimer* progressTimer_;
  QVariant victory_;
  QPointer<EngineRun> refreshRun_;
};
