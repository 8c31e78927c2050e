#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

#include "launch_options.h"
#include "tessarine_app.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("tessarine"));

  const auto options = parseLaunchOptions(QCoreApplication::arguments());
  if (!options) {
    std::fprintf(stderr, "%s\n", options.error().toLocal8Bit().constData());
    return 2;
  }
  if (options->showHelp) {
    std::printf("%s\n", launchHelp().toLocal8Bit().constData());
    return 0;
  }
  TessarineApp tessarine(*options);
  if (!tessarine.start()) return 1;
  return QGuiApplication::exec();
}
