import QtQuick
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
    SheetPopup {
      property string chosen: ""
      view: Component { FolderChooserView {} }
      Connections {
        target: item
        ignoreUnknownSignals: true
        function onChosen(path) { chosen = path }
      }
    }
  }

  TestCase {
    name: "FolderChooserView"
    when: windowShown

    readonly property string root: testEnv.home() + "/chooser"

    function initTestCase() {
      for (const name of ["apple", "Banana", "cherry", ".hidden", "apple/seed"])
        verify(testEnv.makeDir(root + "/" + name))
    }

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
    }

    function openAt(path) {
      const sheet = createTemporaryObject(sheetComponent, window.contentItem)
      sheet.open()
      tryCompare(sheet, "opened", true)
      const view = sheet.item
      if (path !== undefined)
        view.currentPath = path
      return sheet
    }

    function rows(view) {
      const list = findChild(view, "folders")
      const out = []
      for (let i = 0; i < list.contentItem.children.length; ++i) {
        const row = list.contentItem.children[i]
        if (row.objectName === "folderRow") out.push(row)
      }
      return out.sort((a, b) => a.index - b.index)
    }

    function names(view) { return rows(view).map(r => r.fileName) }

    function test_opens_at_the_home_folder() {
      const sheet = openAt()
      compare(sheet.item.currentPath, testEnv.home())
    }

    // The scan takes the highlighted folder, or the folder shown when none
    // is; folders are listed in one order whatever their case.
    function test_scans_what_is_highlighted_data() {
      return [
        { tag: "nothing highlighted", click: -1, chosen: "" },
        { tag: "apple", click: 0, chosen: "/apple" },
        { tag: "Banana", click: 1, chosen: "/Banana" },
        { tag: "cherry", click: 2, chosen: "/cherry" }
      ]
    }
    function test_scans_what_is_highlighted(data) {
      const sheet = openAt(root)
      const view = sheet.item
      tryVerify(() => rows(view).length === 3, 5000)
      compare(names(view), ["apple", "Banana", "cherry"])
      if (data.click >= 0)
        mouseClick(rows(view)[data.click])
      compare(findChild(view, "chosenPath").path, root + data.chosen)
      mouseClick(findChild(view, "scanButton"))
      compare(sheet.chosen, root + data.chosen)
      tryCompare(sheet, "visible", false)
    }

    // In with a double click or Return, back up with Backspace, Alt+Left or
    // the path bar; Ctrl+H shows hidden folders.
    function test_goes_in_and_back_out() {
      const sheet = openAt(root)
      const view = sheet.item
      tryVerify(() => rows(view).length === 3, 5000)
      mouseDoubleClickSequence(rows(view)[0])
      tryCompare(view, "currentPath", root + "/apple")
      tryVerify(() => rows(view).length === 1, 5000)
      compare(names(view), ["seed"])
      keyClick(Qt.Key_Backspace)
      compare(view.currentPath, root)
      tryVerify(() => rows(view).length === 3, 5000)
      mouseClick(rows(view)[2])
      keyClick(Qt.Key_Return)
      compare(view.currentPath, root + "/cherry")
      compare(findChild(view, "chosenPath").path, root + "/cherry", "nothing highlighted in the new folder")
      keyClick(Qt.Key_Left, Qt.AltModifier)
      compare(view.currentPath, root)
      keyClick(Qt.Key_H, Qt.ControlModifier)
      tryVerify(() => rows(view).length === 4, 5000)
      compare(names(view)[0], ".hidden")
    }
  }
}
