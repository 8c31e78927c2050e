import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 1100; height: 2600
    visible: true
  }

  Component { id: viewComponent; OverviewView { width: window.width; height: window.height } }
  Component { id: junkSpy; SignalSpy { signalName: "junkPicked" } }

  // A report as the store hands it over, with lists of the lengths asked for
  // and every optional field present.
  function makeReport(n) {
    const range = (count, make) => Array.from({ length: count }, (_, i) => make(i))
    const path = (i) => "/home/u/folder " + i + "/" + "n".repeat(200) + "\uFFFD"
    return {
      volume: {
        totalBytes: 500e9, totalHuman: "500.00 GB", freeBytes: 120e9, freeHuman: "120.00 GB",
        usedBytes: 380e9, usedHuman: "380.00 GB", purgeableBytes: n.purgeable, purgeableHuman: "3.00 GB",
        freeAfterPurgeBytes: 123e9, freeAfterPurgeHuman: "123.00 GB", snapshots: ["snap.1", "snap.2"]
      },
      types: range(n.types, i => ({ key: "type.video", label: "Type " + i, bytes: (20 - i) * 1e9,
                                    bytesHuman: (20 - i) + ".00 GB", count: 3 })),
      top: range(n.top, i => ({ path: path(i), bytes: 1e9, bytesHuman: "1.00 GB",
                                typeKey: "type.video", typeLabel: "Videos" })),
      forgotten: [],
      aiJunk: {
        totalBytes: 9e9, totalHuman: "9.00 GB", note: "note", elapsedMs: 5,
        items: range(n.junk, i => ({ rule: "r" + i, label: "Junk " + i, bytes: 1e9, bytesHuman: "1.00 GB",
                                     count: 1, confidence: 11 - i, confidenceLabel: "High", tier: "low",
                                     reason: "because", topPaths: [] }))
      },
      hoards: {
        entries: range(n.hoards, i => ({ path: path(i), bytes: (n.hoards - i) * 1e6, bytesHuman: "1 MB" })),
        inaccessible: range(n.locked, i => "/locked/" + i), complete: false,
        totalBytes: 1e9, totalHuman: "1.00 GB", elapsedMs: 7
      },
      reclaimableBytes: n.reclaimable, reclaimableHuman: "reclaimable",
      indexDegraded: true, unmeasuredBytes: 1000, unmeasuredHuman: "1.00 KB",
      freedTotalBytes: 5e9, freedTotalHuman: "5.00 GB", elapsedMs: 12340, lang: "en"
    }
  }
  readonly property var rich: ({ types: 9, top: 12, junk: 6, hoards: 13, locked: 5, purgeable: 3e9,
                                 reclaimable: 7e9 })
  readonly property var empty: ({ types: 0, top: 0, junk: 0, hoards: 0, locked: 0, purgeable: 0,
                                  reclaimable: 0 })

  TestCase {
    name: "OverviewView"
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

    // Every visible item named `name` under `item`.
    function all(item, name) {
      let found = []
      for (let i = 0; i < item.children.length; ++i) {
        const child = item.children[i]
        if (!child.visible)
          continue
        if (child.objectName === name)
          found.push(child)
        found = found.concat(all(child, name))
      }
      return found
    }
    function one(view, name) {
      const found = all(view, name)
      compare(found.length, 1, name)
      return found[0]
    }

    function test_screen_selection_data() {
      return [
        { tag: "sandboxed without access, even with a report", access: true, report: true, shows: "hiddenSpace" },
        { tag: "no report yet", access: false, report: false, shows: "progressView" },
        { tag: "a report", access: false, report: true, shows: "overviewPage" }
      ]
    }
    function test_screen_selection(data) {
      const view = create({ needsAccess: data.access, report: data.report ? makeReport(rich) : undefined })
      const shown = ["hiddenSpace", "progressView", "overviewPage"].filter(name => {
        const item = findChild(view, name)
        return item !== null && item.visible && (name !== "hiddenSpace" || item.active)
      })
      compare(shown, [data.shows])
    }

    function test_rich_report_is_capped() {
      const view = create({ needsAccess: false, report: makeReport(rich) })
      compare(all(view, "typeBar").length, 8)
      compare(all(view, "sector").length, 8)
      compare(all(view, "junkRow").length, 4)
      compare(all(view, "topRow").length, 10)
      compare(all(view, "tile").length, 12)
      compare(all(view, "hoardRow").length, 8)
      compare(all(view, "lockedPath").length, 3)
      compare(one(view, "lockedOverflow").text, "… +2")
      compare(one(view, "reclaimable").text, "7.00 GB", "the record's figure")
      compare(one(view, "photoLine").text, "≈ 2k photos' worth of space")
      compare(one(view, "heroElapsed").text, "12.3 s")
      compare(one(view, "donutTotal").text, "132.00 GB", "the eight shown, 20 + 19 + … + 13")
      verify(one(view, "purgeableBlock"))
      verify(one(view, "snapshotLine").text.indexOf("snap.1、snap.2") > 0)
      verify(one(view, "indexDegraded"))
      verify(one(view, "incomplete"))
      verify(one(view, "freedLine"))
      verify(one(view, "unmeasuredLine"))
      const junk = one(view, "junkCard")
      compare(junk.width, 330)
    }

    function test_missing_and_empty_parts_hide_their_lines() {
      const report = makeReport(empty)
      delete report.indexDegraded
      delete report.unmeasuredBytes
      delete report.unmeasuredHuman
      delete report.freedTotalBytes
      delete report.freedTotalHuman
      report.hoards.complete = true
      const view = create({ needsAccess: false, report: report })
      for (const name of ["typeBar", "sector", "junkRow", "topRow", "tile", "hoardRow", "lockedPath",
                          "lockedOverflow", "locked", "photoLine", "purgeableBlock", "snapshotLine",
                          "indexDegraded", "incomplete", "freedLine", "unmeasuredLine"])
        compare(all(view, name).length, 0, name)
      compare(one(view, "reclaimable").text, "0.00 GB")
      // An index with nothing in it says why instead of drawing empty boxes.
      compare(all(view, "donutTotal").length, 0)
      const notes = all(view, "emptyNote")
      compare(notes.length, 2, "the types and the largest files")
      compare(notes[0].text, L10n.t("desktop.empty.hidden"))
    }

    function test_ten_thousand_hoards() {
      const many = Object.assign({}, rich, { hoards: 10000, locked: 10000 })
      const view = create({ needsAccess: false, report: makeReport(many) })
      compare(all(view, "tile").length, 12)
      compare(all(view, "hoardRow").length, 8)
      compare(all(view, "lockedPath").length, 3)
      compare(one(view, "lockedOverflow").text, "… +9997")
    }

    // In a narrow window the ring goes above the bars rather than pushing
    // them out of their card.
    function test_type_bars_stay_in_their_card_data() {
      return [{ tag: "narrow", width: 760 }, { tag: "wide", width: 1100 }]
    }
    function test_type_bars_stay_in_their_card(data) {
      const view = create({ needsAccess: false, report: makeReport(rich) })
      view.width = data.width
      waitForRendering(view)
      const card = one(view, "typesCard")
      const sizes = all(view, "typeSize")
      compare(sizes.length, 8)
      for (const size of sizes) {
        const right = size.mapToItem(card, size.width, 0).x
        verify(right <= card.width - 16 + 0.5, "a size ends at " + right + " in a card " + card.width + " wide")
      }
      const junk = one(view, "junkCard")
      verify(card.mapToItem(view, card.width, 0).x <= junk.mapToItem(view, 0, 0).x)
    }

    function test_junk_row_is_handed_on() {
      const view = create({ needsAccess: false, report: makeReport(rich) })
      const spy = createTemporaryObject(junkSpy, null, { target: view })
      mouseClick(all(view, "junkRow")[1])
      compare(spy.count, 1)
      compare(spy.signalArguments[0][0].rule, "r1")
    }

    function test_go_clean_shows_the_junk_tab() {
      const view = create({ needsAccess: false, report: makeReport(rich) })
      Navigation.show("overview")
      mouseClick(one(view, "goClean"))
      compare(Navigation.current, "aiJunk")
      Navigation.show("overview")
    }

    // The share divides by every type, not only the eight shown.
    function test_type_bar_opens_its_sheet() {
      const view = create({ needsAccess: false, report: makeReport(rich) })
      mouseClick(all(view, "typeBar")[2])
      tryCompare(view.typeSheet, "opened", true)
      const sheet = view.typeSheet.item
      compare(sheet.title, "Type 2")
      compare(sheet.measuredTotal, (20 + 19 + 18 + 17 + 16 + 15 + 14 + 13 + 12) * 1e9)
      compare(sheet.subtitle, "18.00 GB  ·  3 files  ·  12.5% of measured space")
      view.typeSheet.close()
      tryCompare(view.typeSheet, "visible", false)
    }
  }
}
