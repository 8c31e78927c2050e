import QtQuick
import QtTest
import Tessarine
import "qrc:/qt/qml/Tessarine/qml/components/symbols.js" as Symbols

Item {
  id: top

  Window {
    id: window
    width: 400; height: 200
    visible: true
    color: "black"
  }

  Component { id: symbolComponent; Symbol { size: 40 } }
  Component { id: iconComponent; BundleIcon { size: 64 } }
  Component { id: textComponent; AppText { text: "Tessarine" } }

  TestCase {
    name: "Theme"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    // A ligature the font lacks is spelt out in letters, several sizes wide.
    function test_every_symbol_draws_one_glyph() {
      const names = Symbols.names().concat(["no.such.symbol"])
      for (const name of names) {
        const symbol = createTemporaryObject(symbolComponent, window.contentItem, { name: name })
        verify(symbol.glyphWidth > 20 && symbol.glyphWidth <= 44,
               name + " -> " + symbol.ligature + " is " + symbol.glyphWidth + " wide")
      }
    }

    function test_symbol_names() {
      const symbol = createTemporaryObject(symbolComponent, window.contentItem)
      const cases = [
        ["bolt.fill", "bolt"], ["trash", "delete"], ["globe", "language"],
        ["", "bolt"], ["no.such.symbol", "bolt"], ["toString", "bolt"]
      ]
      for (const [name, ligature] of cases) {
        symbol.name = name
        compare(symbol.ligature, ligature, name)
      }
    }

    function test_bundle_icon_without_art_draws_the_bolt_data() {
      return [{ tag: "missing", name: "no_such_art" }, { tag: "empty", name: "" }]
    }
    function test_bundle_icon_without_art_draws_the_bolt(data) {
      if (data.name !== "") ignoreWarning(/no_such_art/)
      const icon = createTemporaryObject(iconComponent, window.contentItem, { name: data.name })
      verify(!icon.showsArt)
      const bolt = findChild(icon, "fallback")
      verify(bolt && bolt.visible)
      compare(bolt.name, "bolt.fill")
      verify(bolt.bold)
      fuzzyCompare(bolt.size, 64 * 0.55, 0.001)
      fuzzyCompare(bolt.x + bolt.width / 2, 32, 0.5)
      fuzzyCompare(bolt.y + bolt.height / 2, 32, 0.5)
      compare(icon.width, 64)
    }

    function test_type_styles() {
      const known = ["type.video", "type.image", "type.audio", "type.document", "type.archive",
                     "type.app", "type.disk_image", "type.code", "type.data"]
      const colours = {}
      for (const key of known) {
        const colour = TypeStyle.color(key)
        verify(colour !== undefined && !Qt.colorEqual(colour, DesignTokens.gray), key)
        colours[colour.toString()] = key
        verify(Symbols.names().indexOf(TypeStyle.icon(key)) >= 0, key + " has a known symbol")
      }
      compare(Object.keys(colours).length, known.length, "each type has its own colour")
      for (const other of ["type.other", "", "constructor"]) {
        verify(Qt.colorEqual(TypeStyle.color(other), DesignTokens.gray), other)
        compare(TypeStyle.icon(other), "doc.fill", other)
      }
    }

    // Each family the app names must be installed, or fontconfig silently
    // draws something else.
    function test_fonts_are_installed() {
      compare(DesignTokens.fontFamily, "Noto Sans")
      const installed = Qt.fontFamilies()
      for (const family of [DesignTokens.familyFor("zh-TW"), DesignTokens.familyFor("ja"),
                            DesignTokens.familyFor("en"),
                            "Material Icons"])
        verify(installed.indexOf(family) >= 0, family)
    }

    function test_font_follows_the_language_menu() {
      LocaleStore.choose("ja")
      compare(DesignTokens.fontFamily, "Noto Sans CJK JP")
      LocaleStore.choose("zh-TW")
      compare(DesignTokens.fontFamily, "Noto Sans CJK TC")
      LocaleStore.followSystem()
      compare(DesignTokens.fontFamily, "Noto Sans")
    }

    // The scale runs from the largest role to the smallest without a tie,
    // so no two roles read alike and none was mistyped out of order.
    function test_text_roles_form_a_scale() {
      const order = ["display", "title", "title2", "title3", "headline", "body", "callout",
                     "subheadline", "footnote", "caption", "caption2", "caption3", "badge"]
      compare(Object.keys(DesignTokens.textRoles).sort(), order.slice().sort())
      for (let i = 1; i < order.length; ++i)
        verify(DesignTokens.textBaseSize(order[i]) < DesignTokens.textBaseSize(order[i - 1]),
               order[i] + " is smaller than " + order[i - 1])
    }

    // A role's size follows the text size unless the text keeps it fixed; a
    // weight set on the text wins over the role's, whichever way it goes.
    function test_app_text_data() {
      return [
        { tag: "role at 150 %", props: { role: "body" }, scale: 1.5, size: 30, weight: Font.Normal },
        { tag: "fixed at 150 %", props: { role: "caption", fixedSize: true }, scale: 1.5, size: 14, weight: Font.Normal },
        { tag: "bolder than the role", props: { role: "body", weight: Font.Bold }, scale: 1, size: 20, weight: Font.Bold },
        { tag: "lighter than the role", props: { role: "title3", weight: Font.Normal }, scale: 1, size: 24, weight: Font.Normal }
      ]
    }
    function test_app_text(data) {
      const before = ScaleStore.factor
      ScaleStore.set(data.scale)
      const text = createTemporaryObject(textComponent, window.contentItem, data.props)
      fuzzyCompare(text.font.pixelSize, data.size, 0.01)
      compare(text.font.weight, data.weight)
      compare(text.font.family, DesignTokens.fontFamily)
      ScaleStore.set(before)
    }

    function test_unknown_role_warns_and_reads_as_body() {
      ignoreWarning(/no text role named headlin/)
      const text = createTemporaryObject(textComponent, window.contentItem, { role: "headlin" })
      compare(text.font.pixelSize, DesignTokens.textSize("body"))
    }

    function test_scaled_follows_the_text_size() {
      const before = ScaleStore.factor
      ScaleStore.set(1.5)
      fuzzyCompare(DesignTokens.scaled(20), 30, 0.0001)
      ScaleStore.set(before)
    }
  }
}
