import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 900; height: 700
    visible: true
  }

  Component { id: viewComponent; JunkView { anchors.fill: parent } }
  Component { id: cardComponent; JunkCard { width: 700 } }
  Component { id: dexComponent; JunkDex { width: 500 } }
  Component { id: spyComponent; SignalSpy {} }

  // The tier the engine writes for each confidence the fixtures use.
  readonly property var tierAt: ({ 10: "zero", 9: "low", 8: "low", 7: "mid", 5: "mid", 4: "adv",
                                   2: "adv", 1: "adv" })

  function item(rule, confidence, bytes, paths) {
    return {
      rule: rule, label: "Label " + rule, bytes: bytes, bytesHuman: bytes + " B", count: 3,
      confidence: confidence, confidenceLabel: "conf" + confidence, tier: tierAt[confidence],
      reason: "because " + rule,
      topPaths: paths || [{ path: "/home/u/" + rule, bytes: bytes, bytesHuman: bytes + " B" }]
    }
  }

  // The record's tier sums, in tier order, unless the case gives its own.
  function report(items, absent, tiers) {
    const sums = tiers || ["zero", "low", "mid", "adv"].map(tier => {
      const members = items.filter(i => i.tier === tier)
      return { tier: tier, count: members.length, bytes: members.reduce((n, i) => n + i.bytes, 0) }
    }).filter(t => t.count > 0)
    const junk = { totalBytes: 0, totalHuman: "1 GB", items: items, tiers: sums, note: "a note",
                   elapsedMs: 1 }
    if (absent !== undefined) junk.absent = absent
    return { aiJunk: junk }
  }

  TestCase {
    name: "JunkView"
    when: windowShown

    readonly property string log: testEnv.home() + "/junk_runs.log"

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      BasketStore.clear()
      testEnv.removeFile(log)
      testEnv.set("FAKE_ENGINE_LOG", log)
      window.requestActivate()
      tryVerify(() => window.active)
    }

    function create(props) {
      const view = createTemporaryObject(viewComponent, window.contentItem, props)
      verify(view)
      waitForRendering(view)
      return view
    }

    function texts(parent, name) {
      const out = []
      const walk = (node) => {
        for (let i = 0; i < node.children.length; ++i) {
          const child = node.children[i]
          if (child.objectName === name && child.visible) out.push(child)
          walk(child)
        }
      }
      walk(parent)
      return out
    }

    // The view shows the tiers the record sums, never its own: a tier the
    // record leaves out is not shown, and its items with it.
    function test_tiers_and_subtotals_come_from_the_record() {
      const items = [item("a", 10, 5), item("b", 9, 7), item("c", 7, 1), item("d", 1, 2)]
      const view = create({ report: report(items, [], [{ tier: "low", count: 1, bytes: 1500000000 },
                                                       { tier: "adv", count: 1, bytes: 2 }]) })
      compare(texts(view, "tier").map(t => t.titleKey), ["junk.tier.low", "junk.tier.adv"])
      compare(texts(view, "subtotal").map(t => t.text),
              ["This level frees 1.50 GB", "This level frees 0 MB"])
      compare(texts(view, "label").map(t => t.text), ["Label b", "Label d"])
    }

    function test_tier_subtotal_data() {
      return [
        { tag: "one byte short of 10^9", sizes: [500000000, 499999999], text: "This level frees 1000 MB" },
        { tag: "10^9", sizes: [999999999, 1], text: "This level frees 1.00 GB" }
      ]
    }
    function test_tier_subtotal(data) {
      const view = create({ report: report(data.sizes.map((b, i) => item("r" + i, 9, b))) })
      const subtotals = texts(view, "subtotal")
      compare(subtotals.length, 1)
      compare(subtotals[0].text, data.text)
      compare(subtotals[0].color, DesignTokens.teal)
    }

    function test_only_confidence_10_shows_one_tier_and_dex_lists_all() {
      const view = create({ report: report([item("a", 10, 5), item("b", 11, 7)], []) })
      compare(texts(view, "tier").length, 1)
      compare(texts(view, "label").map(t => t.text), ["Label a"])
      compare(texts(view, "dexCell").length, 2, "the dex shows every category found")
      compare(findChild(view, "note").text, "a note")
    }

    function test_progress_view_until_a_report() {
      const view = create({ report: undefined })
      verify(findChild(view, "progressView").visible)
      view.report = report([])
      verify(!findChild(view, "progressView").visible)
      compare(texts(view, "tier").length, 0)
    }

    function test_confidence_colour_data() {
      return [
        { tag: "8", confidence: 8, color: DesignTokens.teal },
        { tag: "7", confidence: 7, color: DesignTokens.orange },
        { tag: "5", confidence: 5, color: DesignTokens.orange },
        { tag: "4", confidence: 4, color: DesignTokens.gray }
      ]
    }
    function test_confidence_colour(data) {
      const card = createTemporaryObject(cardComponent, window.contentItem,
                                         { item: item("x", data.confidence, 1) })
      const line = findChild(card, "confidence")
      compare(line.text, data.confidence + "/10 conf" + data.confidence)
      compare(line.color, data.color)
    }

    // A long name is cut only when the card is too narrow for it.
    function test_label_keeps_its_width_while_it_fits_data() {
      return [{ tag: "wide", width: 700, truncated: false }, { tag: "narrow", width: 260, truncated: true }]
    }
    function test_label_keeps_its_width_while_it_fits(data) {
      const entry = item("v", 7, 3)
      entry.label = "Python virtual environments"
      const card = createTemporaryObject(cardComponent, window.contentItem,
                                         { item: entry, width: data.width })
      waitForRendering(card)
      const label = findChild(card, "label")
      compare(label.truncated, data.truncated)
    }

    function test_disclosure_starts_collapsed() {
      const paths = [{ path: "/a/one", bytes: 2, bytesHuman: "2 B" },
                     { path: "/a/two", bytes: 1, bytesHuman: "1 B" }]
      const card = createTemporaryObject(cardComponent, window.contentItem,
                                         { item: item("x", 9, 3, paths) })
      waitForRendering(card)
      compare(findChild(card, "disclosureLabel").text, "Path (2)")
      compare(texts(card, "pathRow").length, 0)
      mouseClick(findChild(card, "disclosure"))
      tryCompare(card, "expanded", true)
      compare(texts(card, "pathRow").length, 2)
    }

    function test_basket_button_twice_adds_once() {
      const card = createTemporaryObject(cardComponent, window.contentItem,
                                         { item: item("x", 9, 3), expanded: true })
      waitForRendering(card)
      const button = findChild(card, "basketButton")
      compare(button.symbol, "basket")
      mouseClick(button)
      compare(button.symbol, "basket.fill", "the icon shows the path is held")
      mouseClick(button)
      compare(BasketStore.count, 1)
      compare(BasketStore.items[0].path, "/home/u/x")
      compare(BasketStore.items[0].bytesHuman, "3 B")
    }

    function openConfirm(view) {
      const card = texts(view, "junkCard")[0]
      card.expanded = true
      waitForRendering(view)
      mouseClick(findChild(card, "trashButton"))
      const dialog = findChild(view, "confirmDialog")
      tryCompare(dialog, "opened", true)
      return dialog
    }

    function test_confirm_message_and_cancel_moves_nothing_data() {
      return [
        { tag: "Cancel button", dismiss: (d) => mouseClick(findChild(d.contentItem, "cancelButton")) },
        { tag: "Escape", dismiss: (d) => keyClick(Qt.Key_Escape) }
      ]
    }
    function test_confirm_message_and_cancel_moves_nothing(data) {
      const home = testEnv.home()
      const view = create({ report: report([item("x", 9, 3, [{ path: home + "/.cache/x", bytes: 3,
                                                               bytesHuman: "3 B" }])]) })
      const dialog = openConfirm(view)
      compare(view.pendingDelete.path, home + "/.cache/x")
      compare(dialog.message, "~/.cache/x — " + L10n.t("gui.delete_confirm_msg"))
      data.dismiss(dialog)
      tryCompare(dialog, "visible", false)
      compare(view.pendingDelete, null)
      wait(300)
      compare(testEnv.readFile(log), "", "no engine ran")
      compare(view.freedMessage, "")
    }

    // The move runs through the engine; a failed one leaves the screen as it was.
    function test_confirm_moves_the_path_data() {
      return [
        { tag: "freed", scenario: "clean", message: "Freed 15 B" },
        { tag: "engine failed", scenario: "fail", message: "boom" }
      ]
    }
    function test_confirm_moves_the_path(data) {
      testEnv.set("FAKE_ENGINE", data.scenario)
      testEnv.set("FAKE_ENGINE_CLEAN", testEnv.sourceDir() + "/clean_two_of_three.json")
      const view = create({ report: report([item("x", 10, 3)]) })
      const dialog = openConfirm(view)
      mouseClick(findChild(dialog.contentItem, "confirmButton"))
      compare(view.pendingDelete, null, "cleared before the move completes")
      // The store refreshes once the move has answered: a second run means
      // the answer has reached the screen.
      tryVerify(() => testEnv.readFile(log).split("\n").length > 2, 5000)
      compare(testEnv.readFile(log).split("\n")[0], "--json --lang en clean --yes /home/u/x")
      compare(view.freedMessage, data.message)
      compare(findChild(view, "freedMessage").visible, true)
      // The store refreshes after a cleanup; let that run end here.
      tryCompare(ReportStore, "isRefreshing", false)
      ReportStore.victory = undefined
    }

    function test_dex_data() {
      return [
        { tag: "with absent", absent: [{ rule: "z", label: "Zed", reason: "r" }],
          cells: [true, true, false], labels: ["Label a", "Label b", "Zed"] },
        { tag: "without absent", absent: undefined, cells: [true, true],
          labels: ["Label a", "Label b"] }
      ]
    }
    function test_dex(data) {
      const props = { items: [item("a", 9, 1), item("b", 2, 1)] }
      if (data.absent !== undefined) props.absent = data.absent
      const dex = createTemporaryObject(dexComponent, window.contentItem, props)
      waitForRendering(dex)
      const cells = texts(dex, "dexCell")
      compare(cells.map(c => c.found), data.cells)
      compare(texts(dex, "dexLabel").map(t => t.text), data.labels)
      // 500 wide holds three cells of at least 150 with 10 between.
      compare(dex.columns, 3)
      verify(cells[0].width >= 150)
      compare(cells[1].x, cells[0].width + 10)
    }
  }
}
