// app_stall_bench: how long the app's UI thread can stall while an engine
// streams progress. Opens the app's window (offscreen) with scanning
// approved; the "engine" beside this program is a script that writes
// PROGRESS_LINES progress lines as fast as it can, then a report. A 1 ms
// timer on the UI thread notes the longest gap between its ticks from the
// first frame to the end of the refresh. The gap that holds the arrival of
// the new report is what putting a report on screen costs the UI thread:
// decoding it, rebuilding every screen's bindings and drawing the frame, so
// report_stall_ms runs from the last tick before the report to the end of
// the first frame that shows it.
// Prints one line:
//   max_stall_ms=<n> report_stall_ms=<n> ticks=<n> progress_updates=<n> refresh_ms=<n>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

#include "report_store.h"
#include "tessarine_app.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TessarineApp tessarine(LaunchOptions{});
  if (!tessarine.start()) return 1;
  auto* store = tessarine.qmlEngine().singletonInstance<ReportStore*>(
      qmlTypeId("Tessarine", 1, 0, "ReportStore"));
  if (store == nullptr || !store->isRefreshing()) {
    std::fprintf(stderr, "no refresh started: is scanning approved in the settings?\n");
    return 1;
  }

  QElapsedTimer clock;
  qint64 last = -1;
  qint64 maxGap = 0;
  long ticks = 0;
  long updates = 0;
  qint64 reportArrived = -1;  // the tick before the new report, then done
  qint64 reportStall = -1;
  qint64 refreshMs = -1;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (last >= 0) maxGap = std::max(maxGap, now - last);
    last = now;
    ++ticks;
  });
  QObject::connect(store, &ReportStore::progressChanged, [&] { ++updates; });
  // The report is decoded and published in one go on the UI thread, between
  // two ticks; it costs from the tick before it to the end of the frame that
  // shows it.
  QObject::connect(store, &ReportStore::reportChanged, [&] {
    if (tick.isActive() && reportArrived < 0) reportArrived = last;
  });
  // Measure from the first frame on: loading the window is startup, not a stall.
  QObject::connect(tessarine.window(), &QQuickWindow::frameSwapped, &tick, [&] {
    if (reportArrived >= 0 && reportStall < 0) reportStall = clock.elapsed() - reportArrived;
    if (tick.isActive()) return;
    clock.start();
    tick.start(1);
  });
  const auto finish = [&] {
    std::printf("max_stall_ms=%lld report_stall_ms=%lld ticks=%ld progress_updates=%ld "
                "refresh_ms=%lld error=%s\n",
                static_cast<long long>(maxGap), static_cast<long long>(reportStall), ticks, updates,
                static_cast<long long>(refreshMs),
                store->errorMessage().isEmpty() ? "none" : "yes");
    QCoreApplication::exit(store->errorMessage().isEmpty() ? 0 : 1);
  };
  QObject::connect(store, &ReportStore::isRefreshingChanged, [&] {
    if (store->isRefreshing()) return;
    refreshMs = clock.elapsed();
    // Let the frame with the new report be drawn before reporting.
    QTimer::singleShot(300, [&] { finish(); });
  });
  return QGuiApplication::exec();
}
