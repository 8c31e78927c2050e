#include "launch_options.h"

#include "l10n.h"
#include "navigation.h"

std::expected<LaunchOptions, QString> parseLaunchOptions(const QStringList& args) {
  LaunchOptions options;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool takesValue = arg == QLatin1String("--screenshot") || arg == QLatin1String("--tab");
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.showHelp = true;
    } else if (takesValue && i + 1 >= args.size()) {
      return std::unexpected(l10n::format(QStringLiteral("desktop.cli.missing_value"), {arg}));
    } else if (arg == QLatin1String("--screenshot")) {
      options.screenshotPath = args[++i];
    } else if (arg == QLatin1String("--tab")) {
      options.tab = args[++i];
      if (!Navigation::names().contains(options.tab)) {
        return std::unexpected(l10n::format(QStringLiteral("desktop.cli.bad_tab"),
                                            {options.tab, Navigation::names().join(QStringLiteral(", "))}));
      }
    } else {
      return std::unexpected(l10n::format(QStringLiteral("desktop.cli.unknown"), {arg}));
    }
  }
  return options;
}

QString launchHelp() {
  return l10n::format(QStringLiteral("desktop.cli.help"), {Navigation::names().join(QLatin1Char('|'))});
}
