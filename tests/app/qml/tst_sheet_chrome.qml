import QtQuick
import QtQuick.Controls
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 900; height: 700
    visible: true
  }

  Component {
    id: sheetComponent
    SheetChrome {
      title: "Video"
      subtitle: "42 files"
      Rectangle { objectName: "filler"; height: 2000; color: "teal" }
    }
  }

  Component {
    id: compactComponent
    SheetChrome {
      title: "Collector"
      figure: "600 MB"
      symbol: "basket.fill"
      compact: true
      ListView { objectName: "list"; model: 100; delegate: Text { text: index } }
    }
  }

  Component {
    id: popupComponent
    Popup {
      id: popup
      modal: true
      anchors.centerIn: parent
      SheetChrome {
        title: "Video"
        onDismissed: popup.close()
        TextField { objectName: "field"; text: "typing here" }
      }
    }
  }

  TestCase {
    name: "SheetChrome"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
    }

    function test_layout() {
      const sheet = createTemporaryObject(sheetComponent, window.contentItem)
      waitForRendering(sheet)
      compare(sheet.width, 720)
      compare(sheet.height, 520)
      const filler = findChild(sheet, "filler")
      compare(filler.width, 720 - 2 * 20, "content takes the full width")
      const close = findChild(sheet, "closeButton")
      compare(close.text, "Close")
      const corner = close.mapToItem(sheet, close.width, close.height)
      compare(corner.x, 700)
      compare(corner.y, 500)
    }

    function test_return_enter_and_the_button_dismiss_data() {
      return [
        { tag: "Return", act: () => keyClick(Qt.Key_Return) },
        { tag: "Enter", act: () => keyClick(Qt.Key_Enter) },
        { tag: "button", act: (sheet) => mouseClick(findChild(sheet, "closeButton")) }
      ]
    }
    function test_return_enter_and_the_button_dismiss(data) {
      const sheet = createTemporaryObject(sheetComponent, window.contentItem)
      const spy = createTemporaryObject(signalSpyComponent, null, { target: sheet })
      waitForRendering(sheet)
      data.act(sheet)
      compare(spy.count, 1)
    }

    // A list sheet: the close button and the total in the header, the list
    // filling the rest edge to edge and scrolling itself; Return is left to
    // what the list opens.
    function test_compact_layout() {
      const sheet = createTemporaryObject(compactComponent, window.contentItem)
      const spy = createTemporaryObject(signalSpyComponent, null, { target: sheet })
      waitForRendering(sheet)
      const close = findChild(sheet, "closeButton")
      verify(close.visible)
      const header = findChild(sheet, "header")
      const corner = close.mapToItem(sheet, close.width, close.height)
      verify(corner.y <= header.mapToItem(sheet, 0, header.height).y + 0.5, "the close button is in the header")
      compare(findChild(sheet, "total").text, "600 MB")
      verify(findChild(sheet, "total").visible)
      const list = findChild(sheet, "list")
      compare(list.width, 720)
      const bottom = list.mapToItem(sheet, 0, list.height)
      compare(bottom.y, 520)
      keyClick(Qt.Key_Return)
      compare(spy.count, 0)
      mouseClick(close)
      compare(spy.count, 1)
    }

    // How the screens use it: as the content of a modal popup, closed by
    // Return even while a field inside has the focus.
    function test_return_closes_the_popup_around_it() {
      const popup = createTemporaryObject(popupComponent, window.contentItem)
      popup.open()
      tryCompare(popup, "opened", true)
      const field = findChild(popup.contentItem, "field")
      field.forceActiveFocus()
      verify(field.activeFocus)
      waitForRendering(popup.contentItem)
      keyClick(Qt.Key_Return)
      tryCompare(popup, "visible", false)
    }
  }

  Component { id: signalSpyComponent; SignalSpy { signalName: "dismissed" } }
}
