#include "locale_store.h"

#include "l10n.h"
#include "settings.h"

LocaleStore::LocaleStore(QObject* parent) : QObject(parent), lang_(l10n::lang()) {}

bool LocaleStore::followsSystem() const { return l10n::overrideLang().isEmpty(); }

void LocaleStore::choose(const QString& code) {
  settings::open().setValue(QLatin1String(settings::kLangOverride), l10n::normalize(code));
  publish();
}

void LocaleStore::followSystem() {
  settings::open().remove(QLatin1String(settings::kLangOverride));
  publish();
}

QString LocaleStore::nameOf(const QString& code) {
  const QString lang = l10n::normalize(code);
  if (lang == QLatin1String("en")) return QStringLiteral("English");
  if (lang == QLatin1String("ja")) return QStringLiteral("日本語");
  return QStringLiteral("繁體中文");
}

void LocaleStore::publish() {
  // The menu's own row shows "system" or a name, so it changes even when
  // the resolved language stays the same.
  lang_ = l10n::lang();
  emit langChanged();
}
