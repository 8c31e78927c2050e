/*
 * Runs one engine process per EngineRun and turns how it ended into an EngineResult. The
 * constructor wires the QProcess signals, starts a single-shot timeout timer and launches the
 * binary. readOutput and readError then drain both pipes as data arrives, keeping the output, a
 * bounded tail of standard error and any progress lines. Success, failure, crash, timeout, cancel,
 * oversized output and a missing binary all go through end, whose done_ flag lets finished fire
 * once and turns later reads into no-ops. description turns the error kind into the text the user
 * sees.
 */
#include "engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "l10n.h"
#include "platform/end_with_parent.h"
#include "platform/signal_name.h"

QString EngineError::description() const {
  switch (kind) {
    case Kind::none: return {};
    case Kind::failed:
      // An engine that died without a word still gets a sentence on screen.
      return message.trimmed().isEmpty() ? l10n::t(QStringLiteral("desktop.engine.failed_quiet"))
                                         : message;
    case Kind::crashed:
      // When the engine left a last line of its own, crashed_said shows it beside the signal's
      // name; otherwise only the name is shown.
      return detail.isEmpty() ? l10n::format(QStringLiteral("desktop.engine.crashed"), {message})
                              : l10n::format(QStringLiteral("desktop.engine.crashed_said"), {message, detail});
    case Kind::cancelled: return l10n::t(QStringLiteral("desktop.scan.cancelled"));
    case Kind::binaryMissing: return l10n::t(QStringLiteral("desktop.engine.missing"));
    case Kind::launchFailed: return l10n::format(QStringLiteral("desktop.engine.launch"), {message});
    case Kind::outputTooLarge: return l10n::t(QStringLiteral("desktop.engine.too_large"));
    case Kind::timedOut: return l10n::format(QStringLiteral("desktop.engine.timed_out"), {message});
  }
  return message;
}

namespace {

// Builds a result with empty output and the given error; every way a run ends without success goes
// through it.
EngineResult failure(EngineError::Kind kind, QString message = {}, QString detail = {}) {
  return {{}, {kind, std::move(message), std::move(detail)}};
}

}  // namespace

namespace Engine {

QString binaryPath() {
  const QString path =
      QCoreApplication::applicationDirPath() + QStringLiteral("/tessarine-engine");
  const QFileInfo info(path);
  // A missing file, a directory or a file without execute permission all give an empty string,
  // which the constructor reports as binaryMissing.
  return info.isFile() && info.isExecutable() ? path : QString();
}

}  // namespace Engine

QString lastFreeTextLine(const QByteArray& errorBytes) {
  qsizetype end = errorBytes.size();
  // Walks lines from the end: each pass takes the bytes after the last line feed before end, then
  // moves end to just before that feed. For "a\n{"pct":5,"msg":"x"}\n" the first pass finds an
  // empty line and the second a progress step, both skipped; the third returns "a".
  while (end > 0) {
    const qsizetype start = errorBytes.lastIndexOf('\n', end - 1) + 1;
    const QByteArray line = errorBytes.sliced(start, end - start).trimmed();
    end = start - 1;
    int pct = 0;
    QString msg;
    if (line.isEmpty() || parseProgressLine(line, &pct, &msg)) continue;
    // A line too long to read keeps its end, where a program that wrote
    // a long run of output before its message put the message.
    const qsizetype maxBytes = EngineRun::kShownLineMax * 4;
    // UTF-8 needs at most four bytes per character, so the last 960 bytes are enough for 240
    // characters of any text.
    const QString text = QString::fromUtf8(line.size() > maxBytes ? line.last(maxBytes) : line);
    // A line within both limits is returned whole. A 1000-byte ASCII line is cut to its last 960
    // bytes, then to its last 240 characters, trimmed, behind "…".
    if (text.size() <= EngineRun::kShownLineMax && line.size() <= maxBytes) return text;
    return QStringLiteral("…") + text.last(std::min(text.size(), EngineRun::kShownLineMax)).trimmed();
  }
  return {};
}

std::chrono::milliseconds timeoutFromEnvironment(const char* variable,
                                                 std::chrono::milliseconds fallback) {
  bool ok = false;
  const double seconds = qEnvironmentVariable(variable).toDouble(&ok);
  // Unparsable text, zero, negatives, NaN (caught by the negated comparison) and anything over
  // seven days give the fallback. For example, "90" gives 90000 ms.
  if (!ok || !(seconds > 0) || seconds > 7 * 24 * 3600) return fallback;
  return std::chrono::milliseconds(static_cast<qint64>(seconds * 1000));
}

bool parseProgressLine(const QByteArray& line, int* pct, QString* msg) {
  const QJsonDocument doc = QJsonDocument::fromJson(line);
  if (!doc.isObject()) return false;
  const QJsonObject object = doc.object();
  const QJsonValue text = object.value(QLatin1String("msg"));
  if (!text.isString()) return false;
  const QJsonValue value = object.value(QLatin1String("pct"));
  const double number = value.toDouble(-1);
  // pct counts only as a JSON number holding a whole value within int range: 42 gives 42, while
  // 42.5, "42", 1e12 or a missing pct give 0. A missing or non-string msg means the line is not a
  // progress step at all.
  const bool integral = value.isDouble() && number == static_cast<double>(value.toInteger());
  *pct = integral && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : 0;
  *msg = text.toString();
  return true;
}

EngineRun::EngineRun(const QStringList& args, bool wantProgress, std::chrono::milliseconds timeout,
                     QObject* parent)
    : QObject(parent), process_(this), timer_(this), wantProgress_(wantProgress) {
  const QString binary = Engine::binaryPath();
  if (binary.isEmpty()) {
    // The failure is reported on a later event-loop turn, so finished never fires before the
    // creator has connected to it.
    QTimer::singleShot(0, this, [this] { end(failure(EngineError::Kind::binaryMissing)); });
    return;
  }
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EngineRun::readOutput);
  connect(&process_, &QProcess::readyReadStandardError, this, &EngineRun::readError);
  // Only FailedToStart ends the run here; a crash still arrives through finished with CrashExit.
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      end(failure(EngineError::Kind::launchFailed, process_.errorString()));
    }
  });
  connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    // Any bytes still in the pipes are drained before the exit is judged, so the output and the
    // last error line are complete.
    readOutput();
    readError();
    // After a timeout, cancel or oversized output the run has already ended, and the finished
    // signal caused by the kill changes nothing.
    if (done_) return;
    if (status == QProcess::NormalExit && exitCode == 0) {
      end({std::move(output_), {}});
      return;
    }
    const QString said = lastFreeTextLine(errorBytes_);
    if (status == QProcess::CrashExit) {
      // After a crash, Qt's exit code is the signal's number.
      end(failure(EngineError::Kind::crashed, platform::signalName(exitCode), said));
      return;
    }
    end(failure(EngineError::Kind::failed, said));
  });
  platform::endWithParent(process_);
  timer_.setSingleShot(true);
  // The message is the timeout in whole seconds rounded up, so 1500 ms gives "2". end comes before
  // kill, so the kill's finished signal finds done_ already set.
  connect(&timer_, &QTimer::timeout, this, [this, timeout] {
    end(failure(EngineError::Kind::timedOut,
                QString::number(std::chrono::ceil<std::chrono::seconds>(timeout).count())));
    process_.kill();
  });
  timer_.start(timeout);
  QStringList all{QStringLiteral("--json"), QStringLiteral("--lang"), l10n::lang()};
  all += args;
  // ReadOnly closes the engine's standard input; the app never writes to it.
  process_.start(binary, all, QIODevice::ReadOnly);
}

void EngineRun::cancel() {
  if (done_) return;
  end(failure(EngineError::Kind::cancelled));
  process_.kill();
}

EngineRun::~EngineRun() {
  // Nothing is left to do once the engine has exited or never started.
  if (process_.state() == QProcess::NotRunning) return;
  // Disconnecting first keeps the kill's signals away from this half-destroyed object; the
  // destructor then waits at most two seconds.
  process_.disconnect(this);
  process_.kill();
  process_.waitForFinished(2000);
}

void EngineRun::readOutput() {
  if (done_) return;
  output_ += process_.readAllStandardOutput();
  // Past kOutputMax (256 MiB) the collected output is freed and the run fails; done_ then stops
  // later reads from adding more.
  if (output_.size() > kOutputMax) {
    output_.clear();
    end(failure(EngineError::Kind::outputTooLarge));
    process_.kill();
  }
}

void EngineRun::readError() {
  if (done_) return;
  const QByteArray chunk = process_.readAllStandardError();
  if (chunk.isEmpty()) return;
  keepErrorBytes(chunk);
  if (wantProgress_) takeProgressLines(chunk);
}

void EngineRun::keepErrorBytes(const QByteArray& chunk) {
  errorBytes_ += chunk;
  // The tail is trimmed back to 1 MiB only after it passes 2 MiB, so the copy happens at most once
  // per MiB of new text.
  if (errorBytes_.size() > 2 * kErrorKeep) {
    errorBytes_ = errorBytes_.last(kErrorKeep);
  }
}

void EngineRun::takeProgressLines(const QByteArray& chunk) {
  // Only the new bytes are searched for line feeds, so a long run of text
  // without one costs no more than reading it.
  qsizetype start = 0;
  for (qsizetype nl = chunk.indexOf('\n'); nl >= 0; nl = chunk.indexOf('\n', start)) {
    // A line can span chunks: its start waits in pendingLine_ and is joined here with the bytes up
    // to this line feed.
    QByteArray line = std::move(pendingLine_);
    pendingLine_.clear();
    // A line that outgrew kLineMax is not parsed; its tail ends at this feed, and the next line
    // starts fresh.
    const bool skip = skippingLongLine_;
    skippingLongLine_ = false;
    line += chunk.sliced(start, nl - start);
    start = nl + 1;
    int pct = 0;
    QString msg;
    if (!skip && parseProgressLine(line, &pct, &msg)) emit progress(pct, msg);
    // A progress handler may have cancelled the run; in that case no further lines are read.
    if (done_) return;
  }
  // While skipping, the rest of the over-long line is thrown away and never stored.
  if (skippingLongLine_) return;
  pendingLine_ += chunk.sliced(start);
  // For example, 70000 bytes without a line feed exceed kLineMax (65536): they are freed, and
  // everything up to the next feed is ignored.
  if (pendingLine_.size() > kLineMax) {
    pendingLine_.clear();
    skippingLongLine_ = true;
  }
}

void EngineRun::end(EngineResult result) {
  if (done_) return;
  // done_ is set before the emit, so a handler that calls cancel or triggers more reads finds the
  // run already ended.
  done_ = true;
  timer_.stop();
  emit finished(result);
}
