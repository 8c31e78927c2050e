import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 300; height: 100
    visible: true
    color: "black"
  }

  Component { id: flickerComponent; FlickerText { text: "rine"; x: 10; y: 10 } }

  TestCase {
    name: "FlickerText"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    function canvasOf(item) {
      return findChild(item, "canvas")
    }

    function test_dims_and_recovers() {
      const item = createTemporaryObject(flickerComponent, window.contentItem, { dimInterval: 60 })
      const canvas = canvasOf(item)
      compare(item.dim, false)
      tryCompare(item, "dim", true, 2000)
      tryVerify(() => canvas.opacity <= 0.13, 1000, "dims to 0.12")
      tryCompare(item, "dim", false, 1000)
      tryCompare(canvas, "opacity", 1, 1000)
      tryCompare(item, "dim", true, 2000, "and again")
    }

    function test_stops_lit_when_hidden() {
      const item = createTemporaryObject(flickerComponent, window.contentItem, { dimInterval: 60 })
      const canvas = canvasOf(item)
      tryCompare(item, "dim", true, 2000)
      item.visible = false
      compare(item.dim, false)
      compare(canvas.opacity, 1)
      wait(300)
      compare(item.dim, false)
      compare(canvas.opacity, 1)
    }

    // Brightest pixel's red in each quarter: wordmarkA has less red than
    // wordmarkB, so the text must grow redder from leading to trailing.
    function test_gradient_runs_leading_to_trailing() {
      const item = createTemporaryObject(flickerComponent, window.contentItem)
      verify(item.width > 20 && item.height >= 17)
      waitForRendering(item)
      tryVerify(() => grabImage(item).red(Math.round(item.width / 2), Math.round(item.height / 2)) >= 0)
      const image = grabImage(item)
      function strongest(fromX, toX) {
        let best = { sum: 0, red: 0, blue: 0 }
        for (let x = Math.floor(fromX); x < toX; ++x)
          for (let y = 0; y < item.height; ++y) {
            const sum = image.red(x, y) + image.green(x, y) + image.blue(x, y)
            if (sum > best.sum) best = { sum: sum, red: image.red(x, y), blue: image.blue(x, y) }
          }
        return best
      }
      const leading = strongest(0, item.width / 4)
      const trailing = strongest(item.width * 3 / 4, item.width)
      verify(leading.sum > 300 && trailing.sum > 300, "text drawn")
      verify(leading.red < trailing.red - 30, "leading " + leading.red + " trailing " + trailing.red)
      verify(leading.blue > 230 && trailing.blue > 230)
    }
  }
}
