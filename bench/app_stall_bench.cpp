// app_stall_bench: how long the app's UI thread can stall while an engine
// streams progress. Opens the app's window (offscreen) with scanning
// approved; the "engine" beside this program is a script that writes
// PROGRESS_LINES progress lines as fast as it can, then a report. A 1 ms
// timer on the UI thread notes the longest gap between its ticks from the
// first frame to the end of the refresh. Prints one line:
//   max_stall_ms=<n> ticks=<n> progress_updates=<n> refresh_ms=<n>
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
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (last >= 0) maxGap = std::max(maxGap, now - last);
    last = now;
    ++ticks;
  });
  QObject::connect(store, &ReportStore::progressChanged, [&] { ++updates; });
  // Measure from the first frame on: loading the window is startup, not a stall.
  QObject::connect(tessarine.window(), &QQuickWindow::frameSwapped, &tick, [&] {
    if (tick.isActive()) return;
    clock.start();
    tick.start(1);
  });
  QObject::connect(store, &ReportStore::isRefreshingChanged, [&] {
    if (store->isRefreshing()) return;
    std::printf("max_stall_ms=%lld ticks=%ld progress_updates=%ld refresh_ms=%lld error=%s\n",
                static_cast<long long>(maxGap), ticks, updates,
                static_cast<long long>(clock.elapsed()),
                store->errorMessage().isEmpty() ? "none" : "yes");
    QCoreApplication::exit(store->errorMessage().isEmpty() ? 0 : 1);
  });
  return QGuiApplication::exec();
}
