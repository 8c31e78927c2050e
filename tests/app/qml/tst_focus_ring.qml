import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 400; height: 300
    visible: true
    Column {
      SidebarTabRow { id: first; objectName: "first"; width: 200; label: "One" }
      SymbolButton { id: second; symbol: "trash"; help: "Two" }
      ActionButton { id: third; text: "Three" }
    }
  }

  TestCase {
    name: "FocusRing"
    when: windowShown

    function ringOf(item) {
      for (let i = 0; i < item.children.length; ++i)
        if (item.children[i].border && item.children[i].border.width === 2) return item.children[i]
      return null
    }

    // Tab walks the controls with a ring on the one in focus; Return and
    // Space press it.
    function test_tab_shows_where_the_focus_is() {
      window.requestActivate()
      tryVerify(() => window.active)
      let clicks = []
      first.clicked.connect(() => clicks.push("first"))
      second.clicked.connect(() => clicks.push("second"))
      third.clicked.connect(() => clicks.push("third"))
      first.forceActiveFocus(Qt.TabFocusReason)
      verify(ringOf(first).visible)
      keyClick(Qt.Key_Return)
      keyClick(Qt.Key_Tab)
      verify(second.activeFocus)
      verify(!ringOf(first).visible)
      verify(ringOf(second).visible)
      keyClick(Qt.Key_Space)
      keyClick(Qt.Key_Tab)
      verify(third.activeFocus)
      verify(ringOf(third.background).visible)
      keyClick(Qt.Key_Space)
      compare(clicks, ["first", "second", "third"])
    }
  }
}
