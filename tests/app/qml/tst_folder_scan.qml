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
      view: Component { FolderScanView {} }
    }
  }

  TestCase {
    name: "FolderScanView"
    when: windowShown

    readonly property string log: testEnv.home() + "/scan_runs.log"
    readonly property string folder: testEnv.home() + "/big folder"

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      testEnv.removeFile(log)
      testEnv.set("FAKE_ENGINE_LOG", log)
      testEnv.set("FAKE_ENGINE_DELAY", "0")
      window.requestActivate()
      tryVerify(() => window.active)
    }

    // The sheet as the shell opens it, for a folder chosen in the file dialog.
    function openSheet(scenario, delay) {
      testEnv.set("FAKE_ENGINE", scenario)
      if (delay) testEnv.set("FAKE_ENGINE_DELAY", delay)
      const sheet = createTemporaryObject(sheetComponent, window.contentItem,
                                          { viewProperties: { folder: "file://" + encodeURI(folder) } })
      sheet.open()
      tryCompare(sheet, "opened", true)
      return sheet
    }

    function rows(view) {
      const list = findChild(view, "rows")
      const out = []
      for (let i = 0; i < list.contentItem.children.length; ++i) {
        const row = list.contentItem.children[i]
        if (row.objectName === "hotspotRow") out.push(row)
      }
      return out.sort((a, b) => a.index - b.index)
    }

    function test_report_shows_the_first_60_rows_indented_by_depth() {
      const sheet = openSheet("hotspots")
      const view = sheet.item
      tryVerify(() => view.report !== null, 5000)
      compare(testEnv.readFile(log), "--json --lang en hotspots " + folder + " --depth 2\n",
              "the engine got the local path of the folder")
      compare(findChild(view, "title").text, "~/big folder")
      verify(findChild(view, "total").visible)
      compare(findChild(view, "total").text, "75.00 GB")
      verify(!findChild(view, "loadingView").visible)

      const list = findChild(view, "rows")
      compare(list.count, 60)
      // Walk to the end so every row gets made once.
      list.positionViewAtEnd()
      waitForRendering(list)
      const last = rows(view).pop()
      compare(last.index, 59)
      compare(findChild(last, "rowPath").text, "~/big folder/d60")
      list.positionViewAtBeginning()
      waitForRendering(list)
      const shown = rows(view)
      // d01 is at depth 1, d02 and d03 at depth 2, then again.
      const indents = shown.slice(0, 4).map(r => findChild(r, "indent").text)
      compare(indents, ["", "\u3000", "\u3000", ""])
      compare(findChild(shown[1], "rowSize").text, "74.00 MB")
      const size = findChild(shown[1], "rowSize")
      compare(size.color, DesignTokens.teal)
      verify(size.width >= size.implicitWidth, "the size column holds its text")
      compare(size.width, findChild(shown[0], "rowSize").width, "one column for every row")
      verify(findChild(shown[0], "revealButton"))
    }

    function runs() { return testEnv.readFile(log).split("\n").filter(l => l !== "") }

    // Waits for the report of `path` and then for the frame that shows it.
    // Until that frame's layout the rows may still stand where the treemap
    // goes (it is hidden while a scan runs), and a click meant for a tile
    // lands on them.
    function waitForReportOf(view, path) {
      tryVerify(() => view.report !== null && view.report.root === path, 5000)
      verify(waitForRendering(view), "a frame with the report of " + path)
    }

    // Rows left out are counted; a row's arrow, a tile and the path bar move
    // the scan, Backspace, Alt+Left and F5 too, each one engine run.
    function test_explores_the_folder() {
      const sheet = openSheet("hotspots")
      const view = sheet.item
      waitForReportOf(view, folder)
      compare(findChild(view, "moreRow").text, "+15 more")
      compare(findChild(view, "treemap").entries.length, 25, "the first level only")

      mouseClick(findChild(rows(view)[0], "enterButton"))
      waitForReportOf(view, folder + "/d01")
      compare(findChild(view, "title").text, "~/big folder/d01")
      compare(runs()[1], "--json --lang en hotspots " + folder + "/d01 --depth 2")

      keyClick(Qt.Key_Backspace)
      waitForReportOf(view, folder)
      const map = findChild(view, "treemap")
      const tiles = []
      for (let i = 0; i < map.children.length; ++i)
        if (map.children[i].objectName === "tile") tiles.push(map.children[i])
      mouseClick(tiles[0])
      waitForReportOf(view, folder + "/d01")
      keyClick(Qt.Key_Left, Qt.AltModifier)
      waitForReportOf(view, folder)
      keyClick(Qt.Key_F5)
      tryVerify(() => runs().length === 6, 5000)
      compare(runs()[5], runs()[0], "F5 scans the same folder again")
      waitForReportOf(view, folder)

      // The path bar's first step is the home folder.
      const steps = findChild(view, "crumbRow").children
      const crumbs = []
      for (let i = 0; i < steps.length; ++i) {
        const label = findChild(steps[i], "crumb")
        if (label) crumbs.push(label)
      }
      compare(crumbs.map(c => c.text), ["~", "big folder"])
      mouseClick(crumbs[0])
      compare(view.currentPath, testEnv.home())
      tryVerify(() => runs().length === 7, 5000)
      sheet.close()
    }

    function test_error_shows_the_message_and_no_total() {
      const sheet = openSheet("report-fail")
      const view = sheet.item
      tryVerify(() => findChild(view, "errorView").visible, 5000)
      compare(findChild(view, "errorText").text, "no disk today")
      verify(!findChild(view, "total").visible)
      verify(!findChild(view, "rows").visible)
      verify(!findChild(view, "loadingView").visible)
      compare(findChild(view, "title").text, "~/big folder")
    }

    function test_loading_shows_the_spinner() {
      const sheet = openSheet("hotspots", "5")
      const view = sheet.item
      verify(findChild(view, "loadingView").visible)
      verify(!findChild(view, "total").visible)
      sheet.close()
    }

    // Escape and the close button end the sheet whatever it shows, even after
    // a click inside has moved the focus.
    function test_closes_in_every_state_data() {
      const states = [
        { tag: "loading", scenario: "hotspots", delay: "5", ready: v => findChild(v, "loadingView").visible },
        { tag: "report", scenario: "hotspots", delay: "0", ready: v => v.report !== null },
        { tag: "error", scenario: "report-fail", delay: "0", ready: v => v.errorMessage !== "" }
      ]
      const out = []
      for (const s of states) {
        out.push(Object.assign({}, s, { tag: s.tag + " Escape", act: v => keyClick(Qt.Key_Escape) }))
        out.push(Object.assign({}, s, { tag: s.tag + " after a click", act: v => {
          mouseClick(v, v.width / 2, v.height / 2)
          keyClick(Qt.Key_Escape)
        } }))
        out.push(Object.assign({}, s, { tag: s.tag + " button",
                                        act: v => mouseClick(findChild(v, "closeButton")) }))
      }
      return out
    }
    function test_closes_in_every_state(data) {
      const sheet = openSheet(data.scenario, data.delay)
      const view = sheet.item
      tryVerify(() => data.ready(view), 5000)
      waitForRendering(view)
      data.act(view)
      tryCompare(sheet, "visible", false)
      compare(sheet.item, null, "the view, and its engine run, are gone")
    }
  }
}
