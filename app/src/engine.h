// The app's only way to the disk: one run of tessarine-engine, found beside
// the app's own executable, per request.
//
// A run is driven by the event loop of the thread that starts it (the main
// thread): both pipes are read as data arrives, so an engine that writes a
// lot to either one never blocks on a full pipe, and the UI never waits.
// Progress lines ({"pct":…,"msg":…} on standard error) are delivered once
// each, when their line feed arrives. `finished` is emitted exactly once.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

struct EngineError {
  enum class Kind { none, failed, crashed, binaryMissing, launchFailed, outputTooLarge, timedOut, cancelled };
  Kind kind = Kind::none;
  // failed: the last line of free text on the engine's standard error;
  // crashed: the signal's name; launchFailed: the OS error; timedOut: the
  // seconds it was given
  QString message;
  // crashed: the last line of free text the engine wrote, if any
  QString detail;

  // What the user is shown.
  QString description() const;
};

struct EngineResult {
  QByteArray output;  // standard output, unchanged, when `error.kind` is none
  EngineError error;
  bool ok() const { return error.kind == EngineError::Kind::none; }
};

namespace Engine {
// The engine beside the running executable when it is an executable file,
// else an empty string.
QString binaryPath();
}  // namespace Engine

class EngineRun : public QObject {
  Q_OBJECT

 public:
  // Limits that keep a broken engine from taking the app's memory: standard
  // error keeps its last kErrorKeep bytes (the engine's own message comes
  // last), an unfinished progress line is dropped past kLineMax, and standard
  // output beyond kOutputMax fails the run.
  static constexpr qsizetype kErrorKeep = 1 << 20;
  static constexpr qsizetype kLineMax = 1 << 16;
  static constexpr qsizetype kOutputMax = qsizetype{256} << 20;

  // How long a run may take before the engine is ended and the run fails:
  // a measurement of the whole home, a cleanup of many items, a query of
  // the index or one folder, and the special check (which keeps to a 5 s
  // budget of its own).
  static constexpr std::chrono::milliseconds kReportTimeout = std::chrono::minutes(30);
  static constexpr std::chrono::milliseconds kCleanTimeout = std::chrono::minutes(10);
  static constexpr std::chrono::milliseconds kQueryTimeout = std::chrono::minutes(3);
  static constexpr std::chrono::milliseconds kCheckTimeout = std::chrono::seconds(30);

  // Runs the engine with "--json" "--lang" <lang> followed by `args`. The
  // result arrives through `finished`, never before the caller has returned;
  // a run still going after `timeout` ends its engine and fails.
  EngineRun(const QStringList& args, bool wantProgress, std::chrono::milliseconds timeout,
            QObject* parent = nullptr);
  // Ends an engine still running: quitting the app never leaves one behind.
  ~EngineRun() override;

  // Ends the engine now; the run fails as cancelled.
  void cancel();

  // The longest a line of the engine's own text is shown: a sentence, not
  // the megabytes a broken engine may write on one line.
  static constexpr qsizetype kShownLineMax = 240;

 signals:
  void progress(int pct, const QString& msg);
  void finished(const EngineResult& result);

 private:
  void readOutput();
  void readError();
  void takeProgressLines(const QByteArray& chunk);
  void keepErrorBytes(const QByteArray& chunk);
  void end(EngineResult result);

  QProcess process_;
  QTimer timer_;
  bool wantProgress_;
  bool done_ = false;
  QByteArray output_;
  QByteArray errorBytes_;
  QByteArray pendingLine_;
  bool skippingLongLine_ = false;
};

// Parses one line of the engine's standard error as a progress step: an
// object whose "msg" is text; "pct" read as an integer, 0 when absent.
bool parseProgressLine(const QByteArray& line, int* pct, QString* msg);

// The last non-empty line of standard error that is not a progress step,
// trimmed, and cut to its last kShownLineMax characters ("…" before them)
// when longer; empty when the engine wrote none.
QString lastFreeTextLine(const QByteArray& errorBytes);

// How long a run of `kind` may take: `fallback`, or the seconds in the
// environment variable TESSARINE_REPORT_TIMEOUT / TESSARINE_QUERY_TIMEOUT
// when set to a positive number (slow disks; tests of a hung engine).
std::chrono::milliseconds timeoutFromEnvironment(const char* variable,
                                                 std::chrono::milliseconds fallback);
