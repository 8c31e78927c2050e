#include "navigation.h"

#include <QVariantMap>

namespace {

// One row per tab, in sidebar order: all a tab is, but its screen's own file
// and its label's texts. The sidebar, the screen frame, the Ctrl+number keys
// and --tab all read this table.
struct Tab {
  const char* name;      // what --tab takes and show() is given
  const char* labelKey;  // its label in i18n/strings.json
  const char* glyph;     // resources/art/<glyph>.svg, drawn on its tint
  const char* tint;      // a named colour of the theme (DesignTokens)
  const char* screen;    // qml/screens/<screen>, made the first time the tab shows
  bool needsReport;      // false: the screen measures on its own, with no disk report
};

constexpr Tab kTabs[] = {
    {"overview", "gui.tab.overview", "glyph_overview", "teal", "OverviewView.qml", true},
    {"top", "gui.tab.top", "glyph_bigfile", "orange", "BigFilesView.qml", true},
    {"aiJunk", "gui.tab.ai_junk", "glyph_aijunk", "purple", "JunkView.qml", true},
    {"forgotten", "gui.tab.forgotten", "glyph_forgotten", "blue", "ForgottenView.qml", true},
    {"specialCheck", "gui.tab.special_check", "glyph_specialcheck", "red", "SpecialCheckView.qml",
     false},
};

QString& startTab() {
  static QString name = QString::fromLatin1(kTabs[0].name);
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
                        {QStringLiteral("labelKey"), QString::fromLatin1(tab.labelKey)},
                        {QStringLiteral("glyph"), QString::fromLatin1(tab.glyph)},
                        {QStringLiteral("tint"), QString::fromLatin1(tab.tint)},
                        {QStringLiteral("screen"), QString::fromLatin1(tab.screen)},
                        {QStringLiteral("needsReport"), tab.needsReport}};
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
