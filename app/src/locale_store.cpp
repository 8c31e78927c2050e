#include "locale_store.h"

#include "l10n.h"

LocaleStore::LocaleStore(QObject* parent) : QObject(parent) {
  connect(&l10n::Language::instance(), &l10n::Language::codeChanged, this,
          &LocaleStore::langChanged);
}

QString LocaleStore::lang() const { return l10n::lang(); }

bool LocaleStore::followsSystem() const { return l10n::overrideLang().isEmpty(); }

void LocaleStore::choose(const QString& code) {
  const QString before = lang();
  l10n::setOverride(l10n::normalize(code));
  // The menu's own row shows "system" or a name, so it changes even when
  // the language in use stays the same.
  if (lang() == before) emit langChanged();
}

void LocaleStore::followSystem() {
  const QString before = lang();
  l10n::setOverride({});
  if (lang() == before) emit langChanged();
}

QString LocaleStore::nameOf(const QString& code) {
  const QString lang = l10n::normalize(code);
  if (lang == QLatin1String("en")) return QStringLiteral("English");
  if (lang == QLatin1String("ja")) return QStringLiteral("日本語");
  return QStringLiteral("繁體中文");
}
