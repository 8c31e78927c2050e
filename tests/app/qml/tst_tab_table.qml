import QtQuick
import QtTest
import Tessarine

// The navigation table names what each tab is made of by text: a screen's
// file, a glyph, a colour of the theme and a label key. A name that reaches
// nothing builds without complaint and shows an empty screen, a bolt for a
// glyph or a key for a label, so each is followed here.
Item {
  Window {
    id: window
    width: 400; height: 200
    visible: true
  }

  Component { id: iconComponent; BundleIcon { size: 26 } }

  TestCase {
    name: "TabTable"
    when: windowShown

    function test_every_tab_reaches_its_screen_glyph_colour_and_label() {
      const names = new Set()
      for (const tab of Navigation.tabs) {
        verify(!names.has(tab.name), tab.name + " is named twice")
        names.add(tab.name)
        const screen = Qt.createComponent("qrc:/qt/qml/Tessarine/qml/screens/" + tab.screen)
        compare(screen.status, Component.Ready, tab.name + ": " + screen.errorString())
        const icon = createTemporaryObject(iconComponent, window.contentItem, { name: tab.glyph })
        verify(icon.showsArt, tab.name + ": no art called " + tab.glyph)
        const tint = DesignTokens[tab.tint]
        verify(tint !== undefined && typeof tint !== "function",
               tab.name + ": no colour called " + tab.tint)
        verify(L10n.t(tab.labelKey) !== tab.labelKey, tab.name + ": no text for " + tab.labelKey)
        compare(typeof tab.needsReport, "boolean", tab.name)
      }
      verify(names.size > 0)
    }
  }
}
