pragma Singleton
import QtQuick
import Tessarine
import "palette.js" as Palette

// The app's look in one place: the fixed palette, the type scale, spacing
// and corner radii. The whole app wears the dark look of its sidebar, so the
// named colours carry their dark-appearance values and the text colours are
// white at falling opacity. Screens name a role or a step here rather than
// a number, so one change reaches every screen alike.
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

  // Text and symbols on a coloured fill: a badge, a tile, the orb.
  readonly property color onAccent: Qt.rgba(1, 1, 1, 1)
  readonly property color onAccentSecondary: Qt.rgba(1, 1, 1, 0.9)

  // Text on the brand gradient of the sidebar and the first-run screen,
  // which reads a step brighter than on the content's background.
  readonly property color brandSecondary: Qt.rgba(1, 1, 1, 0.8)
  readonly property color brandTertiary: Qt.rgba(1, 1, 1, 0.7)
  readonly property color brandQuaternary: Qt.rgba(1, 1, 1, 0.55)

  // Surfaces: a card on a screen, a sheet or dialog over the window, and
  // the toolbar a shade below the window.
  readonly property color cardBackground: Qt.rgba(1, 1, 1, 0.06)
  readonly property color sheetBackground: Qt.rgba(0.11, 0.11, 0.16, 1)
  readonly property color toolbarBackground: Qt.darker(bgBottom, 1.15)
  // A well sunk into a surface: a text's background, a strip of buttons.
  readonly property color well: Qt.rgba(0, 0, 0, 0.25)

  // White veils over a surface, from barely there to pressed.
  readonly property color fillFaint: Qt.rgba(1, 1, 1, 0.03)
  readonly property color fillHover: Qt.rgba(1, 1, 1, 0.06)
  readonly property color fillControl: Qt.rgba(1, 1, 1, 0.08)
  readonly property color fillSelected: Qt.rgba(1, 1, 1, 0.13)
  readonly property color fillPressed: Qt.rgba(1, 1, 1, 0.2)

  // Lines: under the toolbar, around a sheet or control, around the orb.
  readonly property color hairline: Qt.rgba(1, 1, 1, 0.08)
  readonly property color border: Qt.rgba(1, 1, 1, 0.13)
  readonly property color accentBorder: Qt.rgba(1, 1, 1, 0.2)
  readonly property color shadow: Qt.rgba(0, 0, 0, 1)

  // A colour of the palette at a given opacity: a tinted fill or border.
  function tinted(colour, alpha) {
    return Qt.rgba(colour.r, colour.g, colour.b, colour.a * alpha)
  }

  // The type scale. Each role is a size at 100 % text size and a weight;
  // AppText reads them through textSize() and textWeight(), so every text
  // follows the user's text size. A text may still ask for another weight.
  readonly property var textRoles: ({
    display: { size: 46, weight: Font.Black },
    title: { size: 34, weight: Font.Bold },
    title2: { size: 28, weight: Font.Bold },
    title3: { size: 24, weight: Font.Bold },
    headline: { size: 21, weight: Font.DemiBold },
    body: { size: 20, weight: Font.Normal },
    callout: { size: 18, weight: Font.Normal },
    subheadline: { size: 16, weight: Font.Normal },
    footnote: { size: 15, weight: Font.Normal },
    caption: { size: 14, weight: Font.Normal },
    caption2: { size: 13, weight: Font.Normal },
    caption3: { size: 12, weight: Font.Normal },
    badge: { size: 9, weight: Font.Bold }
  })
  function textRole(role) {
    if (Object.prototype.hasOwnProperty.call(textRoles, role))
      return textRoles[role]
    console.warn("DesignTokens: no text role named", role)
    return textRoles.body
  }
  // The role's size at 100 %, for the few texts that keep their size
  // whatever the text size (the sidebar, whose width is fixed).
  function textBaseSize(role) {
    return textRole(role).size
  }
  function textSize(role) {
    return scaled(textRole(role).size)
  }
  function textWeight(role) {
    return textRole(role).weight
  }

  // Spacing, in steps of the gaps the screens use: between the parts of one
  // line (xxs–s), between lines and controls (m–xl), between blocks
  // (xxl–4xl) and around a page (page).
  readonly property real spaceXXS: 2
  readonly property real spaceXS: 4
  readonly property real spaceS: 6
  readonly property real spaceM: 8
  readonly property real spaceL: 10
  readonly property real spaceXL: 12
  readonly property real spaceXXL: 14
  readonly property real space3XL: 16
  readonly property real space4XL: 18
  readonly property real spacePage: 20

  // Corner radii: a bar or tile, a row or button, a control, a tag, a card,
  // a sheet.
  readonly property real radiusXS: 3
  readonly property real radiusS: 6
  readonly property real radiusM: 8
  readonly property real radiusL: 10
  readonly property real radiusCard: 12
  readonly property real radiusSheet: 14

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
