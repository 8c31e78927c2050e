/*
 * Only a real bool, or the text "true" or "1" in any case, counts as true; absent keys read false.
 */
#include "settings.h"

namespace settings {

bool readBool(const QSettings& s, const char* key) {
  const QVariant v = s.value(QLatin1String(key));
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString text = v.toString().trimmed().toLower();
  return text == QLatin1String("true") || text == QLatin1String("1");
}

}  // namespace settings
