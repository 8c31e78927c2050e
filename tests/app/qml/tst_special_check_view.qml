import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 1200; height: 900
    visible: true
  }

  Component { id: viewComponent; SpecialCheckView { anchors.fill: parent } }
  Component { id: cardComponent; ToolCard { width: 1100 } }
  Component { id: bannerComponent; GapBanner { width: 900 } }
  Component { id: offComponent; TurnOffCard { width: 900 } }
  Component { id: chipsComponent; StatusChips {} }

  TestCase {
    name: "SpecialCheckView"
    when: windowShown

    readonly property string log: testEnv.home() + "/spc_runs.log"
    readonly property string fixture: testEnv.sourceDir() + "/special_check.json"

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      testEnv.removeFile(log)
      testEnv.set("FAKE_ENGINE_LOG", log)
      testEnv.set("FAKE_ENGINE", "report")
      testEnv.set("FAKE_ENGINE_REPORT", fixture)
      testEnv.set("FAKE_ENGINE_DELAY", "0")
    }

    function record() { return JSON.parse(testEnv.readFile(fixture)) }
    // The fixture's first tool as the decoder hands it to the view.
    function tool(edit) {
      const view = openView()
      const t = JSON.parse(JSON.stringify(view.report.tools[0]))
      view.destroy()
      if (edit) edit(t)
      return t
    }
    function openView() {
      const view = createTemporaryObject(viewComponent, window.contentItem)
      tryVerify(() => view.hasReport, 5000)
      waitForRendering(view)
      return view
    }
    function value(card, name) { return findChild(findChild(card, name), "value").text }
    function rate(card, name) {
      const r = findChild(findChild(card, name), "rate")
      return r.visible ? r.text : null
    }
    function cards(view) {
      const out = []
      const page = findChild(view, "page")
      for (let i = 0; i < page.children.length; ++i)
        if (page.children[i].objectName === "toolCard") out.push(page.children[i])
      return out
    }

    function test_opening_measures_today_and_shows_the_receipt() {
      const view = openView()
      compare(testEnv.readFile(log).split("\n").length, 2, "one run")
      verify(testEnv.readFile(log).indexOf("special-check --since ") > 0)
      compare(findChild(view, "windowLine").text,
              "2024-05-01 08:00 → 2024-05-01 16:00   ·   59 min   ·   " + L10n.t("spc.window.shared"))
      const card = cards(view)[0]
      compare(findChild(card, "toolTitle").text, "ChatGPT · Chronicle")
      compare(value(card, "frames"), "1,234")
      compare(rate(card, "frames"), "0.050 / min")
      compare(value(card, "cache"), "52.4 MB")
      compare(rate(card, "cache"), "12.3 MB / min")
      compare(rate(card, "calls"), "0.0 / min")
      verify(findChild(card, "callsAttributed").visible)
      compare(value(card, "tokensWindow"), L10n.t("spc.unknown"))
      verify(findChild(card, "sessionsTouched").visible)
      verify(findChild(card, "attributedRows").visible)
      compare(findChild(card, "ledgerSource").text, "/home/u/.codex/state_5.sqlite")
      compare(findChild(findChild(card, "gapBanner"), "headline").text,
              "40 attributable background calls · 0 matching ledger rows")
      verify(findChild(view, "footer").visible)
    }

    function test_picking_a_mode_measures_it() {
      const view = openView()
      mouseClick(findChild(view, "segment-baseline"))
      tryCompare(view.store, "isLoading", false)
      compare(view.store.mode, "baseline")
      verify(testEnv.readFile(log).trim().endsWith("special-check --baseline"))
    }

    function test_buttons_wait_while_loading() {
      testEnv.set("FAKE_ENGINE_DELAY", "1")
      const view = createTemporaryObject(viewComponent, window.contentItem)
      tryCompare(view.store, "isLoading", true)
      verify(findChild(view, "loadingView").visible)
      verify(!findChild(view, "resetButton").enabled)
      verify(!findChild(view, "refreshButton").enabled)
      tryCompare(view.store, "isLoading", false, 5000)
      verify(findChild(view, "refreshButton").enabled)
    }

    // An error is shown only while there is no record; a record stays.
    function test_failure_shows_the_error_only_without_a_record() {
      testEnv.set("FAKE_ENGINE", "report-fail")
      const empty = createTemporaryObject(viewComponent, window.contentItem)
      tryVerify(() => empty.store.errorMessage !== "", 5000)
      verify(findChild(empty, "errorView").visible)
      compare(findChild(empty, "errorView").text, "no disk today")
      empty.destroy()
      testEnv.set("FAKE_ENGINE", "report")
      const view = openView()
      testEnv.set("FAKE_ENGINE", "report-fail")
      mouseClick(findChild(view, "refreshButton"))
      tryVerify(() => view.store.errorMessage !== "", 5000)
      verify(!findChild(view, "errorView").visible)
      compare(cards(view).length, 1)
    }

    function test_two_tools_two_cards_in_order() {
      const two = record()
      const second = JSON.parse(JSON.stringify(two.tools[0]))
      second.id = "other"
      second.display = "Second tool"
      two.tools.push(second)
      const path = testEnv.home() + "/two_tools.json"
      testEnv.writeFile(path, JSON.stringify(two))
      testEnv.set("FAKE_ENGINE_REPORT", path)
      const view = openView()
      const shown = cards(view).sort((a, b) => a.y - b.y)
      compare(shown.length, 2)
      compare(findChild(shown[0], "toolTitle").text, "ChatGPT · Chronicle")
      compare(findChild(shown[1], "toolTitle").text, "Second tool")
      verify(findChild(shown[0], "turnOffCard") !== findChild(shown[1], "turnOffCard"))
    }

    // Current totals, not changes: the directory figures say so, and the
    // cache shows no rate.
    function test_snapshot_marker() {
      const card = createTemporaryObject(cardComponent, window.contentItem,
                                         { tool: tool(t => t.capture.cacheIsDelta = false) })
      compare(value(card, "ocrFiles"), "88 *")
      compare(value(card, "cache"), "52.4 MB *")
      compare(value(card, "summaries"), "7 *")
      compare(value(card, "frames"), "1,234")
      compare(rate(card, "cache"), null)
    }

    function test_optional_figures_are_left_out() {
      const card = createTemporaryObject(cardComponent, window.contentItem, {
        tool: tool(t => {
          delete t.billed.attributionMarker
          t.ledger.sessionsTouchedInWindow = { known: false, value: 0, reason: "" }
          t.ledger.attributedRowsTotal = { known: false, value: 0, reason: "" }
          t.capture.cacheBytes = { known: false, value: 0, reason: "" }
          delete t.capture.framesPerMin
        })
      })
      verify(!findChild(card, "callsAttributed").visible)
      verify(!findChild(card, "sessionsTouched").visible)
      verify(!findChild(card, "attributedRows").visible)
      compare(value(card, "cache"), L10n.t("spc.unknown"))
      compare(rate(card, "frames"), null)
    }

    // The banner sets the record's words in the record's tint; the words
    // themselves are the core's, tested there.
    function test_verdict_banner_data() {
      const red = DesignTokens.red, green = DesignTokens.green, grey = DesignTokens.secondary
      return [
        { tag: "red, with a basis", gap: { verdict: "attributed_gap", headline: "40 calls · 0 rows", body: "gap",
                                           detail: "basis", tone: "red" },
          headline: "40 calls · 0 rows", body: "gap", detail: "basis", tint: red },
        { tag: "green, headline only", gap: { verdict: "no_background_calls", headline: "none", body: "", detail: "",
                                              tone: "green" },
          headline: "none", body: "", detail: "", tint: green },
        { tag: "secondary", gap: { verdict: "ledger_also_changed", headline: "h", body: "b", tone: "secondary" },
          headline: "h", body: "b", detail: "", tint: grey },
        { tag: "no words: not enough data", gap: { verdict: "unknown", reason: "no call log" },
          headline: L10n.t("spc.gap.unknown"), body: "no call log", detail: "", tint: grey }
      ]
    }
    function test_verdict_banner(data) {
      const banner = createTemporaryObject(bannerComponent, window.contentItem, { gap: data.gap })
      compare(findChild(banner, "headline").text, data.headline)
      compare(findChild(banner, "body").text, data.body)
      compare(findChild(banner, "body").visible, data.body !== "")
      compare(findChild(banner, "detail").text, data.detail)
      compare(findChild(banner, "detail").visible, data.detail !== "")
      verify(Qt.colorEqual(banner.tint, data.tint))
    }

    function test_turn_off_title_data() {
      return [
        { tag: "off, process unknown", status: { configEnabled: false }, verify: true },
        { tag: "off, process stopped", status: { configEnabled: false, processRunning: false }, verify: true },
        { tag: "off, process running", status: { configEnabled: false, processRunning: true }, verify: false },
        { tag: "on", status: { configEnabled: true, processRunning: false }, verify: false },
        { tag: "flag unknown", status: {}, verify: false }
      ]
    }
    function test_turn_off_title(data) {
      const card = createTemporaryObject(offComponent, window.contentItem, { status: data.status })
      compare(findChild(card, "offTitle").text, L10n.t(data.verify ? "spc.off.title_verify" : "spc.off.title"))
    }

    function test_copy_puts_the_steps_and_confirms_for_a_while() {
      const card = createTemporaryObject(offComponent, window.contentItem, { status: {} })
      waitForRendering(card)
      const button = findChild(card, "copyButton")
      mouseClick(button)
      compare(Clipboard.text(),
              L10n.t("spc.off.title") + "\n1. " + L10n.t("spc.off.step1") + "\n2. " + L10n.t("desktop.spc.off.step2")
              + "\n3. " + L10n.t("spc.off.step3") + "\n\n" + L10n.t("spc.off.verify_cmds")
              + "\ngrep -n chronicle ~/.codex/config.toml\npgrep -fl codex_chronicle\n")
      compare(button.title, L10n.t("spc.off.copied"))
      wait(1500)
      verify(card.copied, "still confirming after 1.5 s")
      tryCompare(card, "copied", false, 1000)
      compare(button.title, L10n.t("spc.off.copy"))
    }

    function test_chips() {
      const chips = createTemporaryObject(chipsComponent, window.contentItem,
                                          { status: tool().status, availableWidth: 2000 })
      verify(findChild(chips, "chipRow").visible)
      compare(findChild(chips, "chip-process").valueText, L10n.t("spc.status.running"))
      verify(Qt.colorEqual(findChild(chips, "chip-process").valueColor, DesignTokens.red))
      verify(Qt.colorEqual(findChild(chips, "chip-config").valueColor, DesignTokens.secondary))
      compare(findChild(chips, "chip-idle").valueText, "95s")
      compare(findChild(chips, "chip-pauses").valueText, L10n.t("spc.unknown"))
      chips.availableWidth = 200
      verify(findChild(chips, "chipColumn").visible)
      verify(!findChild(chips, "chipRow").visible)
      const column = findChild(chips, "chipColumn")
      const shown = []
      for (let i = 0; i < column.children.length; ++i)
        if (column.children[i].objectName.startsWith("chip-")) shown.push(column.children[i])
      compare(shown.length, 5)
      for (const chip of shown)
        compare(chip.x + chip.width, column.width, chip.objectName + " right-aligned")
    }

    function test_idle_chip_only_when_known() {
      const chips = createTemporaryObject(chipsComponent, window.contentItem,
                                          { status: { idlePauses: { known: true, value: 1200, reason: "" } } })
      compare(findChild(chips, "chip-idle"), null)
      compare(findChild(chips, "chip-pauses").valueText, "1,200")
      compare(findChild(chips, "chip-config").valueText, L10n.t("spc.unknown"))
      compare(findChild(chips, "chip-process").valueText, L10n.t("spc.unknown"))
    }
  }
}
