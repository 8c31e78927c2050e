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

    function test_scaled_follows_the_text_size() {
      const before = ScaleStore.factor
      ScaleStore.set(1.5)
      fuzzyCompare(DesignTokens.scaled(20), 30, 0.0001)
      ScaleStore.set(before)
    }
  }
}
