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
    PreviewSheet { width: 760; height: 560 }
  }
  Component { id: spyComponent; SignalSpy { signalName: "dismissed" } }

  function localPath(name) {
    return decodeURIComponent(Qt.resolvedUrl(name).toString().replace(/^file:\/\//, ""))
  }

  TestCase {
    name: "PreviewSheet"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
    }

    function make(path) {
      const sheet = createTemporaryObject(sheetComponent, window.contentItem, { path: path })
      waitForRendering(sheet)
      return sheet
    }

    // A picture is decoded at the size shown, not at its own.
    function test_image_fits() {
      const sheet = make(localPath("fixtures/wide.xpm"))
      const image = findChild(sheet, "image")
      verify(image)
      tryCompare(image, "status", Image.Ready)
      verify(image.sourceSize.width <= image.width && image.sourceSize.width > 8)
      compare(image.fillMode, Image.PreserveAspectFit)
      verify(findChild(sheet, "openButton").enabled)
    }

    function test_text_shows_the_file() {
      const sheet = make(localPath("tst_preview_sheet.qml"))
      const text = findChild(sheet, "text")
      verify(text)
      verify(text.text.startsWith("import QtQuick"))
      verify(!findChild(sheet, "truncatedNote").visible)
    }

    function test_missing_file() {
      const sheet = make("/nonexistent/gone.iso")
      compare(findChild(sheet, "otherLabel").text,
              "This file is no longer there — it may have been moved or deleted")
      verify(!findChild(sheet, "openButton").enabled)
      compare(findChild(sheet, "title").text, "gone.iso")
    }

    function test_space_and_escape_close_data() {
      return [ { tag: "Space", key: Qt.Key_Space }, { tag: "Escape", key: Qt.Key_Escape } ]
    }
    function test_space_and_escape_close(data) {
      const sheet = make(localPath("tst_preview_sheet.qml"))
      const spy = createTemporaryObject(spyComponent, null, { target: sheet })
      sheet.forceActiveFocus()
      keyClick(data.key)
      compare(spy.count, 1)
    }
  }
}
