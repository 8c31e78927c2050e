// Text lookup in the string table the whole system shares (i18n/strings.json,
// carried as the resource ":/i18n/strings.json"), and the choice of the
// display language.
//
// The table and the system language are fixed for the life of the process
// and safe to read from any thread; the override is read from the settings on
// every use, so a change in the language menu applies at once.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace l10n {

// key -> (language code -> text)
using Table = QHash<QString, QHash<QString, QString>>;

// The table read from JSON text. Members that are not objects of texts (the
// "_comment") are skipped; anything but a JSON object gives an empty table.
Table parseTable(const QByteArray& json);

// "en…" -> "en", "ja…" -> "ja", anything else -> "zh-TW"; case is ignored.
QString normalize(const QString& code);

// The language of this system: TESSARINE_LANG when set and not empty, else
// the first of the user's preferred languages, else "zh-TW"; normalised.
QString resolveSystemLang(const QString& envValue, const QStringList& preferred);

QString systemLang();      // resolved once per process
QString overrideLang();    // the stored override, or empty
QString lang();            // the override when stored, else systemLang()

// The text for `key` in `code`: falls back to zh-TW when the text is missing
// or empty, then to the key itself.
QString lookup(const Table& table, const QString& key, const QString& code);
QString t(const QString& key);  // lookup in the shipped table, current lang
// `t` with the table's argument markers %1$@, %2$@ … filled in (a marker may
// appear more than once).
QString format(const QString& key, const QStringList& args);

}  // namespace l10n

// The same lookup for QML: `L10n.t("gui.scan")`.
class L10n : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE QString t(const QString& key) const { return l10n::t(key); }
  Q_INVOKABLE QString lang() const { return l10n::lang(); }
  Q_INVOKABLE bool hasOverride() const { return !l10n::overrideLang().isEmpty(); }
  Q_INVOKABLE QString format(const QString& key, const QStringList& args) const {
    return l10n::format(key, args);
  }
};
