/*
 * Builds each engine command as an EngineCall holding its arguments, timeout, progress wish and
 * decoder, and runs any of them through startCall. The decoders wrap records::decode or decodeList
 * with a schema, turning standard output into a QVariant or an error message. startCall creates
 * the EngineRun under the owner; on finished it passes done either the error's description or the
 * decoded value together with the raw output.
 */
#include "engine_call.h"

#include <QTimeZone>

#include "record_decoder.h"

namespace engineCalls {
namespace {

using Decoded = std::expected<QVariant, QString>;

std::function<Decoded(const QByteArray&)> record(const records::Schema& schema) {
  // The lambda holds the schema by reference, so the schema must outlive every call built from it.
  return [&schema](const QByteArray& output) -> Decoded {
    auto decoded = records::decode(output, schema);
    if (!decoded) return std::unexpected(decoded.error());
    return QVariant(*decoded);
  };
}

std::function<Decoded(const QByteArray&)> recordList(const records::Schema& schema) {
  return [&schema](const QByteArray& output) -> Decoded {
    auto decoded = records::decodeList(output, schema);
    if (!decoded) return std::unexpected(decoded.error());
    return QVariant(*decoded);
  };
}

// Used for commands whose output is never read: any output decodes to an empty QVariant, so
// success only means the engine exited cleanly.
Decoded ignored(const QByteArray&) { return QVariant(); }

std::chrono::milliseconds queryTimeout() {
  return timeoutFromEnvironment("TESSARINE_QUERY_TIMEOUT", EngineRun::kQueryTimeout);
}

QString iso(const QDateTime& when) {
  // Times are sent as UTC text with a trailing Z; 14:30 local time at UTC+2 becomes "12:30:00Z" on
  // that date.
  return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('Z');
}

}  // namespace

EngineCall report() {
  return {{QStringLiteral("report")},
          timeoutFromEnvironment("TESSARINE_REPORT_TIMEOUT", EngineRun::kReportTimeout), true,
          record(records::kReport)};
}

EngineCall clean(const QStringList& paths) {
  return {QStringList{QStringLiteral("clean"), QStringLiteral("--yes")} + paths,
          EngineRun::kCleanTimeout, false, record(records::kDeleteResult)};
}

EngineCall topFiles(const QString& typeKey, int n, qint64 minBytes) {
  return {{QStringLiteral("top"), QStringLiteral("--type"), typeKey, QStringLiteral("-n"),
           QString::number(n), QStringLiteral("--min"), QString::number(minBytes)},
          queryTimeout(), false, recordList(records::kTopFile)};
}

EngineCall hotspots(const QString& folder, int depth) {
  return {{QStringLiteral("hotspots"), folder, QStringLiteral("--depth"), QString::number(depth)},
          queryTimeout(), false, record(records::kHotspotReport)};
}

EngineCall specialCheck(const QString& mode, const QDateTime& now) {
  QStringList args{QStringLiteral("special-check")};
  if (mode == QLatin1String("baseline")) {
    args << QStringLiteral("--baseline");
  } else if (mode == QLatin1String("lastHour")) {
    // With now at 10:15 local time, the window starts at 09:15, sent in UTC.
    args << QStringLiteral("--since") << iso(now.addSecs(-3600));
  } else {
    // startOfDay, not midnight: where a clock change skips midnight, the day
    // starts at the first moment that exists.
    args << QStringLiteral("--since") << iso(now.date().startOfDay(now.timeZone()));
  }
  return {args, EngineRun::kCheckTimeout, false, record(records::kSpecialCheckReport)};
}

EngineCall resetBaseline() {
  return {{QStringLiteral("special-check"), QStringLiteral("--reset")}, EngineRun::kCheckTimeout,
          false, ignored};
}

}  // namespace engineCalls

QPointer<EngineRun> startCall(const EngineCall& call, QObject* owner,
                              std::function<void(const CallOutcome&)> done,
                              std::function<void(int, const QString&)> progress) {
  // The run is a child of owner, and the returned QPointer turns null once the run is deleted.
  auto* run = new EngineRun(call.args, call.wantProgress, call.timeout, owner);
  // owner is the connection's context, so progress steps stop arriving once the owner is
  // destroyed.
  if (progress) QObject::connect(run, &EngineRun::progress, owner, progress);
  QObject::connect(run, &EngineRun::finished, owner,
                   [run, decode = call.decode, done = std::move(done)](const EngineResult& result) {
                     // deleteLater rather than delete, because the run is still inside its emit of
                     // finished when this handler runs.
                     run->deleteLater();
                     if (!result.ok()) {
                       // On failure the outcome carries the description and no output. On success
                       // it carries the decoded value, which may itself be an error, plus the raw
                       // bytes.
                       done({std::unexpected(result.error.description()), {}});
                     } else {
                       done({decode(result.output), result.output});
                     }
                   });
  return run;
}
