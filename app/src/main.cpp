#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

#include "launch_options.h"
#include "tessarine_app.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

int main(int argc, char* argv[]) {
  // The command line is read before the window system is reached, so that
  // --help and a mistyped option answer without a display.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const auto options = parseLaunchOptions(args);
  if (!options) {
    std::fprintf(stderr, "%s\n", options.error().toLocal8Bit().constData());
    return 2;
  }
  if (options->showHelp) {
    std::printf("%s\n", launchHelp().toLocal8Bit().constData());
    return 0;
  }
  QGuiApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessarine.Tessarine"));
  TessarineApp tessarine(*options);
  if (!tessarine.start()) return 1;
  return QGuiApplication::exec();
}
