import QtQuick
import QtQuick.Controls
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 1000; height: 700
    visible: true
  }

  Component {
    id: listComponent
    FileListView { width: window.width; height: window.height }
  }

  // Largest first, as the engine sends them: a hundredth of the largest, a
  // bare name with no folder and no last-use date.
  readonly property var report: ({
    top: [
      { path: "/srv/media/big.mkv", bytes: 2000000000, bytesHuman: "2.00 GB", typeKey: "type.video",
        typeLabel: "Videos", lastUsed: 1700000000, lastUsedStr: "2023-11-14" },
      { path: "/srv/media/old/small.zip", bytes: 20000000, bytesHuman: "20.00 MB", typeKey: "type.archive",
        typeLabel: "Archives", lastUsedStr: "2024-01-02" },
      { path: "orphan.bin", bytes: 1000000000, bytesHuman: "1.00 GB", typeKey: "type.unknown", typeLabel: "Other" }
    ],
    forgotten: []
  })

  TestCase {
    name: "FileListView"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
      BasketStore.clear()
    }

    function makeList(properties) {
      const list = createTemporaryObject(listComponent, window.contentItem, properties)
      waitForRendering(list)
      return list
    }

    // The cards made so far, top to bottom.
    function cards(list) {
      const view = findChild(list, "fileList")
      const found = []
      for (let i = 0; i < view.contentItem.children.length; ++i) {
        const holder = view.contentItem.children[i]
        const card = holder.children.length > 0 ? holder.children[0] : null
        if (card && card.objectName === "fileCard") found.push(card)
      }
      return found.sort((a, b) => a.mapToItem(view, 0, 0).y - b.mapToItem(view, 0, 0).y)
    }

    function test_empty_list_data() {
      return [
        { tag: "no report", kind: "top", report: null, text: "Files over 200MB will be listed here after a scan" },
        { tag: "no forgotten files", kind: "forgotten", report: report,
          text: "Large files untouched for 6+ months appear here — none right now, nice" }
      ]
    }
    function test_empty_list(data) {
      const list = makeList({ kind: data.kind, report: data.report })
      const empty = findChild(list, "emptyState")
      verify(empty.visible)
      compare(cards(list).length, 0)
      verify(!findChild(list, "deleteButton").enabled)
      let shown = ""
      for (let i = 0; i < empty.children.length; ++i)
        if (empty.children[i].text !== undefined) shown = empty.children[i].text
      compare(shown, data.text)
    }

    function test_cards() {
      const list = makeList({ report: report })
      verify(!findChild(list, "emptyState").visible)
      const shown = cards(list)
      compare(shown.length, 3)
      compare(shown.map(c => findChild(c, "bar").width), [110, 5, 55])
      compare(shown.map(c => findChild(c, "name").text), ["big.mkv", "small.zip", "orphan.bin"])
      compare(shown.map(c => findChild(c, "parentPath").text), ["/srv/media", "/srv/media/old", ""])
      compare(shown.map(c => findChild(c, "lastUsed").visible), [true, true, false])
      compare(findChild(shown[2], "parentPath").height, findChild(shown[1], "parentPath").height,
              "an empty folder line keeps its height")
      compare(shown[0].ToolTip.text, "/srv/media/big.mkv — 2.00 GB")
    }

    function test_basket_button_adds_once_and_switches_its_symbol() {
      const list = makeList({ report: report })
      const card = cards(list)[0]
      const button = findChild(card, "basketButton")
      compare(button.symbol, "basket")
      mouseMove(card, 10, 10)
      tryVerify(() => card.hovering && button.enabled)
      mouseClick(button)
      mouseClick(button)
      compare(BasketStore.paths(), ["/srv/media/big.mkv"])
      compare(BasketStore.totalBytes, 2000000000)
      compare(button.symbol, "basket.fill")
      compare(findChild(cards(list)[1], "basketButton").symbol, "basket")
    }

    // Hidden buttons take no clicks: the click selects the card instead.
    function test_buttons_need_the_pointer() {
      const list = makeList({ report: report })
      const card = cards(list)[1]
      mouseMove(list, list.width / 2, list.height - 5)
      tryVerify(() => !card.hovering)
      const button = findChild(card, "basketButton")
      verify(!button.enabled)
      compare(button.opacity, 0)
    }

    function test_trash_button_asks_and_cancel_keeps_the_selection() {
      const list = makeList({ report: report })
      const card = cards(list)[1]
      mouseMove(card, 10, 10)
      tryVerify(() => card.hovering)
      mouseClick(findChild(card, "trashButton"))
      compare(list.selectedPath, "/srv/media/old/small.zip")
      verify(card.selected)
      const dialog = findChild(list, "confirmDialog")
      tryCompare(dialog, "opened", true)
      mouseClick(findChild(dialog.contentItem, "cancelButton"))
      tryCompare(dialog, "visible", false)
      compare(list.selectedPath, "/srv/media/old/small.zip")
      verify(findChild(list, "deleteButton").enabled)
    }

    function confirmDeleteOf(list, card) {
      mouseClick(card)
      mouseClick(findChild(list, "deleteButton"))
      const dialog = findChild(list, "confirmDialog")
      tryCompare(dialog, "opened", true)
      mouseClick(findChild(dialog.contentItem, "confirmButton"))
    }

    // Confirming lets the selection go at once, before the engine answers;
    // the line under the list then tells how the move went: freed space in
    // green with the Trash reminder, a refusal or failure in red.
    function test_confirm_moves_the_selected_file_data() {
      const moved = { path: "/srv/media/old/small.zip", ok: true }
      const refused = { path: "/srv/media/old/small.zip", ok: false, error: "Operation not permitted" }
      return [
        { tag: "freed", result: { outcomes: [moved], freedBytes: 2000000000, freedHuman: "2.00 GB" },
          message: "Freed 2.00 GB", ok: true },
        { tag: "refused", result: { outcomes: [refused], freedBytes: 0, freedHuman: "0 B" },
          message: "Operation not permitted", ok: false },
        { tag: "refused without a reason", result: { outcomes: [{ path: "/x", ok: false }], freedBytes: 0, freedHuman: "0 B" },
          message: "Nothing was moved to the Trash", ok: false },
        { tag: "engine failed", result: { error: "first\nThe engine stopped" },
          message: "The engine stopped", ok: false },
        { tag: "no answer", result: null, message: "", ok: false }
      ]
    }
    function test_confirm_moves_the_selected_file(data) {
      const list = makeList({ report: report })
      const calls = []
      list.trashAction = (paths, done) => calls.push({ paths: paths, done: done })
      confirmDeleteOf(list, cards(list)[1])
      compare(calls.length, 1)
      compare(calls[0].paths, ["/srv/media/old/small.zip"])
      compare(list.selectedPath, "")
      verify(!findChild(list, "deleteButton").enabled)
      compare(list.freedMessage, "")
      calls[0].done(data.result)
      compare(list.freedMessage, data.message)
      const label = findChild(list, "freedLabel")
      compare(label.visible, data.message !== "")
      compare(findChild(label, "noticeText").color, data.ok ? DesignTokens.green : DesignTokens.red)
      compare(findChild(label, "trashNote").visible, data.ok)
      if (data.ok)
        compare(findChild(label, "trashNote").text, "The space comes back when the Trash is emptied.")
    }

    // Buttons a card does not show take no room from its name.
    function test_hidden_buttons_leave_the_name_its_room() {
      const list = makeList({ report: report })
      const card = cards(list)[1]
      mouseMove(list, list.width / 2, list.height - 5)
      tryVerify(() => !card.hovering)
      const name = findChild(card, "name")
      const wide = name.width
      verify(!findChild(card, "actions").visible)
      mouseMove(card, 10, 10)
      tryVerify(() => card.hovering)
      verify(findChild(card, "actions").visible)
      tryVerify(() => name.width < wide - 100, 1000, "the four buttons came in beside the name")
    }

    // The answer can come after the tab is gone.
    function test_late_answer_after_the_list_is_gone() {
      const list = makeList({ report: report })
      let done = null
      list.trashAction = (paths, callback) => { done = callback }
      confirmDeleteOf(list, cards(list)[0])
      list.destroy()
      wait(50)
      done({ freedBytes: 1, freedHuman: "1 B" })
    }

    function test_space_previews_the_selected_file() {
      const list = makeList({ report: report })
      const sheet = findChild(list, "previewSheet")
      list.forceActiveFocus()
      verify(findChild(list, "fileList").activeFocus)
      keyClick(Qt.Key_Space)
      wait(100)
      verify(!sheet.visible, "nothing selected, nothing to preview")

      mouseClick(cards(list)[2])
      keyClick(Qt.Key_Space)
      tryCompare(sheet, "opened", true)
      compare(list.previewPath, "orphan.bin")
      compare(sheet.item.path, "orphan.bin")
      keyClick(Qt.Key_Space)
      tryCompare(sheet, "visible", false)
      compare(list.previewPath, "")
    }

    // A list of ten thousand files makes cards for what is in view only.
    function test_long_list_is_lazy() {
      const many = []
      for (let i = 0; i < 10000; ++i)
        many.push({ path: "/data/f" + i, bytes: 10000 - i, bytesHuman: "x", typeKey: "type.data", typeLabel: "Data" })
      const list = makeList({ kind: "forgotten", report: { top: [], forgotten: many } })
      const made = cards(list).length
      verify(made > 3 && made < 60, "cards made: " + made)
    }
  }
}
