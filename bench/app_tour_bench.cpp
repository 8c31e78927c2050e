// app_tour_bench: the app's memory after a user has visited every tab.
// Opens the window (offscreen) on a cached report, then shows each tab in
// sidebar order and waits for the frame that draws it. A timer on the UI
// thread ticks every 5 ms meanwhile; the longest gap between two ticks is
// the longest the window could not answer. Prints one line:
//   peak_rss_mb=<n> tabs=<n> slowest_tab_ms=<n> slowest_tab=<name> max_stall_ms=<n>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>
#include <cstdio>
#include <algorithm>
#include <functional>

#include "launch_options.h"
#include "navigation.h"
#include "tessarine_app.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TessarineApp tessarine(LaunchOptions{});
  if (!tessarine.start()) return 1;
  QQuickWindow* window = tessarine.window();

  const QStringList& tabs = Navigation::names();
  auto* navigation = tessarine.qmlEngine().singletonInstance<Navigation*>(
      qmlTypeId("Tessarine", 1, 0, "Navigation"));
  qsizetype next = 0;
  QElapsedTimer sinceTick;
  qint64 maxStallMs = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    maxStallMs = std::max(maxStallMs, sinceTick.restart());
  });
  QString slowest;
  qint64 slowestMs = -1;
  QElapsedTimer clock;
  bool waiting = false;
  std::function<void()> showNext = [&] {
    if (next == tabs.size()) {
      std::printf("peak_rss_mb=%.1f tabs=%lld slowest_tab_ms=%lld slowest_tab=%s max_stall_ms=%lld\n",
                  peakRssMb(), static_cast<long long>(tabs.size()), static_cast<long long>(slowestMs),
                  qPrintable(slowest), static_cast<long long>(maxStallMs));
      QCoreApplication::exit(0);
      return;
    }
    if (navigation == nullptr) {
      std::fprintf(stderr, "no navigation in the app\n");
      QCoreApplication::exit(1);
      return;
    }
    clock.start();
    waiting = true;
    navigation->show(tabs[next]);
    window->update();
  };
  bool started = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
    if (!started) {
      // The first frame: give the cached report a moment to be shown.
      started = true;
      QTimer::singleShot(500, [&] {
        sinceTick.start();
        ticker.start();
        showNext();
      });
      return;
    }
    if (!waiting) return;
    waiting = false;
    const qint64 ms = clock.elapsed();
    if (ms > slowestMs) {
      slowestMs = ms;
      slowest = tabs[next];
    }
    ++next;
    // Let each tab settle (its images, its lazily made rows) before the next.
    QTimer::singleShot(300, showNext);
  });
  return QGuiApplication::exec();
}
