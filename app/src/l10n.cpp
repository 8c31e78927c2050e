/*
 * Holds the current UI language in one Language instance: the override stored in settings when
 * set, else the language resolved once from TESSARINE_LANG and the system's UI languages. t and
 * format look up texts in the engine's string table for that language. t also registers the code
 * property with the QML engine's current binding, so bindings that show text re-evaluate when
 * codeChanged fires. The mutex guards code_ and stored_ against reads from other threads.
 */
#include "l10n.h"

#include <QLocale>
#include <QMetaProperty>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QThread>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "tessarine/lang.h"
#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"

namespace l10n {

namespace {

QString fromCode(tessarine::Lang lang) {
  return QString::fromLatin1(tessarine::lang_code(lang));
}

tessarine::Lang langOf(const QString& code) {
  return tessarine::lang_from_string(code.toStdString());
}

}  // namespace

Language& Language::instance() {
  static Language language;
  return language;
}

Language::Language() { load(); }

void Language::load() {
  // Settings are read before the lock is taken, so the mutex covers only the two fields.
  const QString stored = settings::open().value(QLatin1String(settings::kLangOverride)).toString();
  QMutexLocker lock(&mutex_);
  stored_ = stored;
  // A stored value goes through normalize on every load, so whatever the settings hold becomes a
  // code the string table's language list produces.
  code_ = stored.isEmpty() ? systemLang() : normalize(stored);
}

QString Language::code() const {
  QMutexLocker lock(&mutex_);
  return code_;
}

QString Language::stored() const {
  QMutexLocker lock(&mutex_);
  return stored_;
}

void Language::setOverride(const QString& code) {
  if (code.isEmpty()) {
    settings::open().remove(QLatin1String(settings::kLangOverride));
  } else {
    settings::open().setValue(QLatin1String(settings::kLangOverride), normalize(code));
  }
  reload();
}

void Language::reload() {
  const QString before = this->code();
  load();
  // Emits only when the resulting code differs; an override equal to the system language changes
  // nothing on screen.
  if (this->code() != before) emit codeChanged();
}

void Language::watchFrom(QQmlEngine* engine) { engine_ = engine; }

void Language::depend() {
  // Only the engine's own thread may look at the binding it is evaluating;
  // outside a binding the call does nothing.
  if (engine_ == nullptr || QThread::currentThread() != engine_->thread()) return;
  // The property is looked up once, on the first call.
  static const QMetaProperty property =
      staticMetaObject.property(staticMetaObject.indexOfProperty("code"));
  engine_->captureProperty(this, property);
}

QString normalize(const QString& code) { return fromCode(langOf(code)); }

QString resolveSystemLang(const QString& envValue, const QStringList& preferred) {
  const std::string env = envValue.toStdString();
  const std::optional<std::string> first =
      preferred.isEmpty() ? std::nullopt : std::optional(preferred.first().toStdString());
  return fromCode(tessarine::resolve_lang(std::string_view(env), first));
}

QString systemLang() {
  // The result is static and computed once per process, so later changes to the environment or the
  // system locale are not seen.
  static const QString lang = resolveSystemLang(qEnvironmentVariable("TESSARINE_LANG"),
                                                QLocale::system().uiLanguages());
  return lang;
}

QString overrideLang() { return Language::instance().stored(); }

QString lang() { return Language::instance().code(); }

void setOverride(const QString& code) { Language::instance().setOverride(code); }

QString t(const QString& key) {
  Language::instance().depend();
  // depend runs first, so a QML binding that calls t records its dependence on code and is
  // re-evaluated after a language change.
  return QString::fromStdString(tessarine::lookup_text(key.toStdString(), langOf(lang())));
}

QString format(const QString& key, const QStringList& args) {
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(args.size()));
  for (const QString& arg : args) values.push_back(arg.toStdString());
  // The views point into values, which stays alive until fill_text returns.
  const std::vector<std::string_view> views(values.begin(), values.end());
  return QString::fromStdString(tessarine::fill_text(t(key).toStdString(), views));
}

}  // namespace l10n

L10n* L10n::create(QQmlEngine* engine, QJSEngine*) {
  // The QML engine that creates the singleton becomes the one depend reports bindings to.
  l10n::Language::instance().watchFrom(engine);
  return new L10n;
}
