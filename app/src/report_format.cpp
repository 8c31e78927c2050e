#include "report_format.h"

#include <QDir>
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

QString ReportFormat::humanBytesGB(qint64 bytes) {
  if (bytes < 1'000'000'000) {
    return QString::asprintf("%.0f MB", static_cast<double>(bytes) / 1e6);
  }
  return QString::asprintf("%.2f GB", static_cast<double>(bytes) / 1e9);
}

QString ReportFormat::tildePath(const QString& path) {
  const QString home = QDir::homePath();
  if (home.isEmpty() || home == QStringLiteral("/")) return path;
  if (path == home) return QStringLiteral("~");
  if (path.startsWith(home + QLatin1Char('/'))) return QLatin1Char('~') + path.mid(home.size());
  return path;
}

QString ReportFormat::expandTilde(const QString& path) {
  if (path == QStringLiteral("~")) return QDir::homePath();
  if (path.startsWith(QStringLiteral("~/"))) return QDir::homePath() + path.mid(1);
  return path;
}
