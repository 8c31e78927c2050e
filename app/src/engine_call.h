// The engine's commands as the app calls them, and the one way a call is
// run. Each call chooses its arguments, its timeout and the decoder of its
// answer together, so no view writes a command line and no store picks a
// decoder; every store and view runs its calls through startCall, with one
// life cycle: start, progress, timeout, end.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <expected>
#include <functional>

#include "engine.h"

// One command of the engine, ready to run.
struct EngineCall {
  QStringList args;
  std::chrono::milliseconds timeout;
  bool wantProgress = false;
  // The answer as the views read it, or a one-line reason.
  std::function<std::expected<QVariant, QString>(const QByteArray&)> decode;
};

namespace engineCalls {
// The whole report, with progress.
EngineCall report();
// Moves `paths` to the Trash; the answer is the cleanup's result.
EngineCall clean(const QStringList& paths);
// The index's `n` largest files of one type, each at least `minBytes`.
EngineCall topFiles(const QString& typeKey, int n, qint64 minBytes);
// The heaviest folders under `folder`, `depth` levels down.
EngineCall hotspots(const QString& folder, int depth);
// The special check over a window: "lastHour", "today" (both counted back
// from `now`) or "baseline".
EngineCall specialCheck(const QString& mode, const QDateTime& now);
// Saves a new baseline for the special check; the answer is not read.
EngineCall resetBaseline();
}  // namespace engineCalls

// How a call ended: the decoded answer or the reason it has none, and the
// engine's output as it came (what a store keeps on disk).
struct CallOutcome {
  std::expected<QVariant, QString> value;
  QByteArray output;
};

// Runs `call` as a child of `owner` (so it ends, with its engine, when the
// owner goes away). `done` gets the outcome exactly once, never before
// startCall returns; `progress`, when given, each step the engine reports.
QPointer<EngineRun> startCall(const EngineCall& call, QObject* owner,
                              std::function<void(const CallOutcome&)> done,
                              std::function<void(int, const QString&)> progress = {});
