pragma Singleton
import QtQuick
import Tessarine
import "palette.js" as Palette

// The app's fixed palette. The whole app wears the dark look of its sidebar,
// so the named colours carry their dark-appearance values and the text
// colours are white at falling opacity.
QtObject {
  // Backgrounds and brand.
  readonly property color bgTop: Qt.rgba(0.055, 0.07, 0.17, 1)
  readonly property color bgBottom: Qt.rgba(0.1, 0.09, 0.27, 1)
  readonly property color brandA: Qt.rgba(0.25, 0.48, 1.0, 1)
  readonly property color brandB: Qt.rgba(0.52, 0.32, 0.98, 1)
  readonly property color wordmarkA: Qt.rgba(0.45, 0.68, 1.0, 1)
  readonly property color wordmarkB: Qt.rgba(0.72, 0.55, 1.0, 1)

  // Named colours: the usual dark-mode system palette (palette.js, which
  // TypeStyle shares).
  readonly property color red: Palette.red
  readonly property color orange: Palette.orange
  readonly property color yellow: Palette.yellow
  readonly property color green: Palette.green
  readonly property color mint: Palette.mint
  readonly property color teal: Palette.teal
  readonly property color cyan: Palette.cyan
  readonly property color blue: Palette.blue
  readonly property color indigo: Palette.indigo
  readonly property color purple: Palette.purple
  readonly property color pink: Palette.pink
  readonly property color brown: Palette.brown
  readonly property color gray: Palette.gray

  // The colour of a named tone ("teal", "orange"; anything else is gray), as
  // the junk tiers name them.
  // The colour of a junk tier (the record's `tier`): safe to clear, worth a
  // look, or only for those who know.
  function tierColor(tier) {
    return tier === "zero" || tier === "low" ? teal : tier === "mid" ? orange : gray
  }

  // Text, from most to least prominent.
  readonly property color primary: Qt.rgba(1, 1, 1, 1)
  readonly property color secondary: Qt.rgba(1, 1, 1, 0.6)
  readonly property color tertiary: Qt.rgba(1, 1, 1, 0.3)
  readonly property color quaternary: Qt.rgba(1, 1, 1, 0.18)

  // Surfaces: a card on a screen, and a sheet or dialog over the window.
  readonly property color cardBackground: Qt.rgba(1, 1, 1, 0.06)
  readonly property color sheetBackground: Qt.rgba(0.11, 0.11, 0.16, 1)

  // Qt picks Han glyph variants from the locale, not from the text, so the
  // family names the variant outright: traditional forms for zh-TW,
  // Japanese forms for ja. LocaleStore.lang is L10n.lang() as the language
  // menu last published it, so the family follows a change at once.
  readonly property string fontFamily: familyFor(LocaleStore.lang)
  function familyFor(code) {
    if (code === "zh-TW") return "Noto Sans CJK TC"
    if (code === "ja") return "Noto Sans CJK JP"
    return "Noto Sans"
  }

  // A font size that follows the user's text size.
  function scaled(size) {
    return size * ScaleStore.factor
  }
}
