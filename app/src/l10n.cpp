#include "l10n.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "settings.h"

namespace l10n {

namespace {

const QString kFallback = QStringLiteral("zh-TW");

const Table& shippedTable() {
  static const Table table = [] {
    QFile file(QStringLiteral(":/i18n/strings.json"));
    if (!file.open(QIODevice::ReadOnly)) return Table{};
    return parseTable(file.readAll());
  }();
  return table;
}

}  // namespace

Table parseTable(const QByteArray& json) {
  Table table;
  const QJsonDocument doc = QJsonDocument::fromJson(json);
  if (!doc.isObject()) return table;
  const QJsonObject root = doc.object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it.value().isObject()) continue;
    const QJsonObject texts = it.value().toObject();
    QHash<QString, QString> entry;
    for (auto t = texts.begin(); t != texts.end(); ++t) {
      if (t.value().isString()) entry.insert(t.key(), t.value().toString());
    }
    table.insert(it.key(), std::move(entry));
  }
  return table;
}

QString normalize(const QString& code) {
  const QString lower = code.toLower();
  if (lower.startsWith(QLatin1String("en"))) return QStringLiteral("en");
  if (lower.startsWith(QLatin1String("ja"))) return QStringLiteral("ja");
  return kFallback;
}

QString resolveSystemLang(const QString& envValue, const QStringList& preferred) {
  if (!envValue.isEmpty()) return normalize(envValue);
  return normalize(preferred.isEmpty() ? kFallback : preferred.first());
}

QString systemLang() {
  static const QString lang = resolveSystemLang(qEnvironmentVariable("TESSARINE_LANG"),
                                                QLocale::system().uiLanguages());
  return lang;
}

QString overrideLang() {
  return settings::open().value(QLatin1String(settings::kLangOverride)).toString();
}

QString lang() {
  const QString stored = overrideLang();
  return stored.isEmpty() ? systemLang() : normalize(stored);
}

QString lookup(const Table& table, const QString& key, const QString& code) {
  const auto entry = table.constFind(key);
  if (entry == table.constEnd()) return key;
  const QString text = entry->value(code);
  if (!text.isEmpty()) return text;
  const QString fallback = entry->value(kFallback);
  return fallback.isEmpty() ? key : fallback;
}

QString t(const QString& key) { return lookup(shippedTable(), key, lang()); }

QString format(const QString& key, const QStringList& args) {
  QString text = t(key);
  for (qsizetype i = 0; i < args.size(); ++i) {
    text.replace(QStringLiteral("%%1$@").arg(i + 1), args[i]);
  }
  return text;
}

}  // namespace l10n

