#include "report_format.h"

#include <QLocale>

#include "l10n.h"

QString ReportFormat::elapsedSeconds(const QVariant& report) {
  const QVariantMap map = report.toMap();
  if (map.isEmpty()) return {};
  const double seconds = map.value(QStringLiteral("elapsedMs")).toDouble() / 1000.0;
  return QString::number(seconds, 'f', 1) + QStringLiteral(" s");
}

QString ReportFormat::shortTime(const QDateTime& when) {
  if (!when.isValid()) return {};
  return QLocale(l10n::lang()).toString(when.time(), QLocale::ShortFormat);
}

QString ReportFormat::lastLine(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    if (!it->trimmed().isEmpty()) return it->trimmed();
  }
  return {};
}
