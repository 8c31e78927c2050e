// The app's side of the one localisation the whole system shares: the string
// table, the language rules and the filling of value markers all come from
// the i18n library the core links too; this file only turns its texts into
// QStrings and adds the app's own setting, the language override.
//
// The table and the system language are fixed for the life of the process.
// The language in use is kept in memory (read from the settings once) and
// changed only through setOverride, which tells every text bound to it.
// All of it is safe to read from any thread.
#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QQmlEngine>

namespace l10n {

// The language in use, as something bindings can depend on: a text looked
// up while a QML binding is evaluated depends on `code`, so a change
// re-evaluates the text in place.
class Language : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString code READ code NOTIFY codeChanged)

 public:
  static Language& instance();

  QString code() const;
  QString stored() const;  // the override as the settings hold it, or empty
  // Stores `code` as the override (empty: follow the system again) and
  // announces a change of the language in use.
  void setOverride(const QString& code);
  // Reads the settings again, for a settings file changed behind our back.
  void reload();

  // The engine whose bindings learn of changes: the newest one, as tests
  // make several in turn.
  void watchFrom(QQmlEngine* engine);
  // Within a binding of that engine, makes the binding depend on `code`.
  void depend();

 signals:
  void codeChanged();

 private:
  Language();
  void load();

  mutable QMutex mutex_;
  QString stored_;
  QString code_;
  QPointer<QQmlEngine> engine_;
};

// "en…" -> "en", "ja…" -> "ja", anything else -> "zh-TW"; case is ignored.
QString normalize(const QString& code);

// The language of this system: TESSARINE_LANG when set and not empty, else
// the first of the user's preferred languages, else "zh-TW"; normalised.
QString resolveSystemLang(const QString& envValue, const QStringList& preferred);

QString systemLang();      // resolved once per process
QString overrideLang();    // the stored override, or empty
QString lang();            // the override when stored, else systemLang()
void setOverride(const QString& code);  // see Language::setOverride

// The text for `key` in the current language: falls back to zh-TW when the
// text is missing or empty, then to the key itself.
QString t(const QString& key);
// `t` with the table's markers %1$@, %2$@ … filled in one pass: a marker may
// appear more than once, and a value is put in as it is, never read for
// markers of its own.
QString format(const QString& key, const QStringList& args);

}  // namespace l10n

// The same lookup for QML: `L10n.t("gui.scan")`. A binding that calls it is
// evaluated again when the language changes.
class L10n : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static L10n* create(QQmlEngine* engine, QJSEngine*);
  Q_INVOKABLE QString t(const QString& key) const { return l10n::t(key); }
  Q_INVOKABLE QString lang() const { return l10n::lang(); }
  Q_INVOKABLE bool hasOverride() const { return !l10n::overrideLang().isEmpty(); }
  Q_INVOKABLE QString format(const QString& key, const QStringList& args) const {
    return l10n::format(key, args);
  }
};
