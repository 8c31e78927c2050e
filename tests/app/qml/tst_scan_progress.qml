import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 700; height: 500
    visible: true
  }

  Component { id: viewComponent; ScanProgressView { anchors.fill: parent } }

  TestCase {
    name: "ScanProgressView"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    function create(props) {
      const view = createTemporaryObject(viewComponent, window.contentItem, props)
      verify(view)
      waitForRendering(view)
      return view
    }

    // Whether the ring's stroke is white at `degrees` clockwise from the top,
    // on the circle the arc follows.
    function whiteAt(view, degrees) {
      const ring = findChild(view, "ring")
      const centre = ring.mapToItem(view, 64, 64)
      const angle = degrees * Math.PI / 180
      const x = Math.round(centre.x + 58 * Math.sin(angle))
      const y = Math.round(centre.y - 58 * Math.cos(angle))
      const image = grabImage(view)
      return image.red(x, y) > 235 && image.green(x, y) > 235 && image.blue(x, y) > 235
    }

    function test_store_values_by_default() {
      const view = create({})
      compare(view.progressPct, ReportStore.progressPct)
      compare(view.progressMsg, ReportStore.progressMsg)
    }

    function test_empty_scan_shows_a_sliver_and_scanning() {
      const view = create({ progressPct: 0, progressMsg: "" })
      tryCompare(view, "drawnFraction", 0.02)
      verify(whiteAt(view, 3), "the sliver at the top is drawn")
      verify(!whiteAt(view, 90), "nothing beyond it")
      compare(view.messageItem.text, "Scanning…")
    }

    function test_arc_follows_progress() {
      const view = create({ progressPct: 0 })
      view.progressPct = 63
      verify(view.drawnFraction < 0.63, "the change is animated")
      tryCompare(view, "drawnFraction", 0.63, 1000)
      waitForRendering(view)
      verify(whiteAt(view, 180) && whiteAt(view, 220), "drawn to 63 %")
      verify(!whiteAt(view, 240) && !whiteAt(view, 300), "and no further")
    }

    function test_long_message_is_cut_in_the_middle_on_one_line() {
      const path = "/Users/someone/Library/Developer/".repeat(12) + "DerivedData/Build.noindex"
      const view = create({ progressMsg: path })
      const message = view.messageItem
      compare(message.text, path)
      verify(message.width <= 460, "width " + message.width)
      verify(message.truncated)
      compare(message.lineCount, 1)

      view.progressMsg = "Measuring ~/Downloads"
      verify(!message.truncated)
      verify(message.width < 460)
    }
  }
}
