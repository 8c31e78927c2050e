import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 2000; height: 400
    visible: true
  }

  Component { id: bannerComponent; PitchBanner { width: 1400 } }

  TestCase {
    name: "PitchBanner"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    function create(props) {
      const banner = createTemporaryObject(bannerComponent, window.contentItem, props)
      verify(banner)
      waitForRendering(banner)
      return banner
    }

    function test_elapsed_text_data() {
      return [
        { tag: "nothing", ms: 0, text: "⚡ 0.0 s" },
        { tag: "12.34 s", ms: 12340, text: "⚡ 12.3 s" }
      ]
    }
    function test_elapsed_text(data) {
      const banner = create({ elapsedMs: data.ms })
      compare(findChild(banner, "elapsed").text, data.text)
    }

    function test_copy_confirms_then_returns() {
      const banner = create({ copiedMs: 150 })
      const button = findChild(banner, "copyButton")
      compare(button.title, "Copy (with setup)")
      mouseClick(button)
      verify(banner.copied)
      compare(button.title, "Copied")
      tryCompare(button, "title", "Copy (with setup)", 2000)
    }

    // Several quick clicks: the first click's reset ends the confirmation.
    function test_first_pending_reset_wins() {
      const banner = create({ copiedMs: 400 })
      const button = findChild(banner, "copyButton")
      mouseClick(button)
      wait(250)
      mouseClick(button)
      tryCompare(banner, "copied", false, 300)
    }

    function test_arrangement_data() {
      return [
        { tag: "wide", width: 1900, wide: true },
        { tag: "narrow", width: 520, wide: false },
        { tag: "too narrow for the pain in one line", width: 300, wide: false }
      ]
    }
    function test_arrangement(data) {
      const banner = create({ width: data.width })
      const pain = findChild(banner, "painAndProof")
      const tell = findChild(banner, "tellAI")
      compare(banner.wide, data.wide, "natural widths " + pain.implicitWidth + " + " + tell.implicitWidth)
      if (data.wide) {
        verify(tell.x > pain.x + pain.width, "side by side")
        verify(Math.abs(tell.y + tell.height / 2 - (pain.y + pain.height / 2)) < 2)
      } else {
        verify(tell.y >= pain.y + pain.height, "pain and proof first, then what to tell the AI")
        compare(tell.x, pain.x)
        verify(tell.x + tell.width <= data.width - 18 + 0.5, "within the banner")
      }
      verify(banner.height >= pain.height + (data.wide ? 0 : tell.height) + 24)
    }
  }
}
