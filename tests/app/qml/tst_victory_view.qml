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
    id: victoryComponent
    VictoryView { width: 600; height: 560 }
  }
  Component {
    id: popupComponent
    SheetPopup { view: VictoryView {} }
  }
  Component { id: spyComponent; SignalSpy { signalName: "dismissed" } }

  readonly property var freed: ({ id: "a", count: 3, freedBytes: 1500000000, freedHuman: "1.50 GB" })

  function junk(label, confidence, bytes) {
    return { rule: label, label: label, bytes: bytes, bytesHuman: (bytes / 1e9).toFixed(2) + " GB", count: 1,
             confidence: confidence, confidenceLabel: "", reason: "because", topPaths: [] }
  }
  function reportWith(items, extra, nextTarget) {
    const aiJunk = { items: items }
    if (nextTarget !== undefined) aiJunk.nextTarget = nextTarget
    return Object.assign({ aiJunk: aiJunk }, extra || {})
  }

  TestCase {
    name: "VictoryView"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
      Navigation.show("overview")
    }

    function make(report) {
      const view = createTemporaryObject(victoryComponent, window.contentItem, { data: freed, report: report })
      waitForRendering(view)
      return view
    }

    function test_figures() {
      const view = make(null)
      compare(findChild(view, "freed").text, "1.50 GB")
      compare(findChild(view, "items").text, "Moved 3 items to Trash (recoverable)")
      const seal = findChild(view, "seal")
      tryVerify(() => Math.abs(seal.scale - 1) < 0.01, 3000, "the seal grows to full size")
    }

    function test_next_target_data() {
      return [
        { tag: "no report", report: null, target: "" },
        { tag: "no junk", report: reportWith([]), target: "" },
        { tag: "the record names none", report: reportWith([junk("seven", 7, 9e9)]), target: "" },
        { tag: "the record names one",
          report: reportWith([junk("A", 8, 1e9), junk("B", 9, 3e9), junk("D", 7, 9e9)], {}, "B"),
          target: "Next target：B（3.00 GB）" },
        { tag: "a name no item has", report: reportWith([junk("A", 8, 1e9)], {}, "Z"), target: "" }
      ]
    }
    function test_next_target(data) {
      const view = make(data.report)
      const row = findChild(view, "nextTarget")
      compare(row.visible, data.target !== "")
      if (data.target !== "") compare(findChild(view, "nextTargetText").text, data.target)
    }

    function test_next_target_switches_to_the_junk_tab() {
      const view = make(reportWith([junk("npm cache", 9, 9e8)], {}, "npm cache"))
      const spy = createTemporaryObject(spyComponent, null, { target: view })
      mouseClick(findChild(view, "nextTarget"))
      compare(Navigation.current, "aiJunk")
      compare(spy.count, 1)
    }

    function test_freed_total_data() {
      return [
        { tag: "present", extra: { freedTotalBytes: 5e9, freedTotalHuman: "5.00 GB" }, shown: true },
        { tag: "zero", extra: { freedTotalBytes: 0, freedTotalHuman: "0 B" }, shown: false },
        { tag: "bytes without text", extra: { freedTotalBytes: 5e9 }, shown: false },
        { tag: "absent", extra: {}, shown: false }
      ]
    }
    function test_freed_total(data) {
      const view = make(reportWith([], data.extra))
      compare(findChild(view, "freedTotal").visible, data.shown)
    }

    function test_return_and_continue_dismiss_data() {
      return [
        { tag: "Return", act: () => keyClick(Qt.Key_Return) },
        { tag: "Continue", act: (view) => mouseClick(findChild(view, "continueButton")) }
      ]
    }
    function test_return_and_continue_dismiss(data) {
      const view = make(null)
      const spy = createTemporaryObject(spyComponent, null, { target: view })
      data.act(view)
      compare(spy.count, 1)
    }

    // How the shell shows it: its `data` handed over by the sheet.
    function test_in_a_sheet() {
      const popup = createTemporaryObject(popupComponent, window.contentItem, { viewProperties: { data: freed } })
      popup.open()
      tryCompare(popup, "opened", true)
      compare(findChild(popup.item, "freed").text, "1.50 GB")
      verify(popup.width >= 380)
      keyClick(Qt.Key_Return)
      tryCompare(popup, "visible", false)
    }
  }
}
