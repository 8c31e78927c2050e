#include "navigation.h"

#include <QVariantMap>
#include <array>

namespace {

struct Tab {
  const char* name;
  const char* labelKey;
};

constexpr std::array<Tab, 5> kTabs = {{
    {"overview", "gui.tab.overview"},
    {"top", "gui.tab.top"},
    {"aiJunk", "gui.tab.ai_junk"},
    {"forgotten", "gui.tab.forgotten"},
    {"specialCheck", "gui.tab.special_check"},
}};

QString& startTab() {
  static QString name = QString::fromLatin1(kTabs.front().name);
  return name;
}

}  // namespace

const QStringList& Navigation::names() {
  static const QStringList names = [] {
    QStringList list;
    for (const Tab& tab : kTabs) list << QString::fromLatin1(tab.name);
    return list;
  }();
  return names;
}

void Navigation::setStartTab(const QString& name) {
  if (names().contains(name)) startTab() = name;
}

Navigation::Navigation(QObject* parent) : QObject(parent), current_(startTab()) {}

QVariantList Navigation::tabs() const {
  QVariantList list;
  for (const Tab& tab : kTabs) {
    list << QVariantMap{{QStringLiteral("name"), QString::fromLatin1(tab.name)},
                        {QStringLiteral("labelKey"), QString::fromLatin1(tab.labelKey)}};
  }
  return list;
}

bool Navigation::show(const QString& name) {
  if (!names().contains(name)) return false;
  if (name == current_) return true;
  current_ = name;
  emit currentChanged();
  return true;
}
