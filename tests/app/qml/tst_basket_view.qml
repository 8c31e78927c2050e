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
    id: basketComponent
    BasketView { width: 620; height: 420 }
  }
  Component {
    id: popupComponent
    SheetPopup { view: BasketView {} }
  }
  Component { id: spyComponent; SignalSpy { signalName: "dismissed" } }

  TestCase {
    name: "BasketView"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
      window.requestActivate()
      tryVerify(() => window.active)
      BasketStore.clear()
    }

    function fill(count) {
      for (let i = 0; i < count; ++i)
        BasketStore.add({ path: "/srv/junk/item" + i, bytes: (i + 1) * 100000000, bytesHuman: (i + 1) * 100 + " MB" })
    }

    function rows(view) {
      const list = findChild(view, "rows")
      const found = []
      for (let i = 0; i < list.contentItem.children.length; ++i) {
        const row = list.contentItem.children[i]
        if (row.objectName === "basketRow") found.push(row)
      }
      return found
    }

    function test_empty_basket_has_no_clean_button() {
      const view = createTemporaryObject(basketComponent, window.contentItem)
      waitForRendering(view)
      verify(findChild(view, "emptyState").visible)
      verify(!findChild(view, "footer").visible)
      verify(!findChild(view, "cleanButton").visible)
      compare(findChild(view, "total").text, "0 MB")
    }

    function test_rows_and_remove() {
      fill(3)
      const view = createTemporaryObject(basketComponent, window.contentItem)
      waitForRendering(view)
      verify(!findChild(view, "emptyState").visible)
      compare(rows(view).length, 3)
      compare(findChild(view, "count").text, "3 items")
      compare(findChild(view, "total").text, "600 MB")
      mouseClick(findChild(rows(view).find(r => r.modelData.path === "/srv/junk/item1"), "removeButton"))
      compare(BasketStore.paths(), ["/srv/junk/item0", "/srv/junk/item2"])
      compare(findChild(view, "total").text, "400 MB")
    }

    // Confirming empties the basket and closes the sheet at once, before
    // the engine has answered.
    function test_confirm_empties_and_dismisses() {
      fill(3)
      const view = createTemporaryObject(basketComponent, window.contentItem)
      const spy = createTemporaryObject(spyComponent, null, { target: view })
      let trashed = null
      let countWhenTrashed = -1
      view.trashAction = (paths, done) => { trashed = paths; countWhenTrashed = BasketStore.count }
      waitForRendering(view)
      mouseClick(findChild(view, "cleanButton"))
      const dialog = findChild(view, "confirmDialog")
      tryCompare(dialog, "opened", true)
      mouseClick(findChild(dialog.contentItem, "confirmButton"))
      compare(BasketStore.count, 0)
      compare(spy.count, 1)
      compare(trashed, ["/srv/junk/item0", "/srv/junk/item1", "/srv/junk/item2"])
      compare(countWhenTrashed, 0, "emptied before the cleanup starts")
    }

    function test_cancel_keeps_the_basket() {
      fill(2)
      const view = createTemporaryObject(basketComponent, window.contentItem)
      const spy = createTemporaryObject(spyComponent, null, { target: view })
      waitForRendering(view)
      mouseClick(findChild(view, "cleanButton"))
      const dialog = findChild(view, "confirmDialog")
      tryCompare(dialog, "opened", true)
      mouseClick(findChild(dialog.contentItem, "cancelButton"))
      tryCompare(dialog, "visible", false)
      compare(BasketStore.count, 2)
      compare(spy.count, 0)
    }

    function test_escape_closes_the_sheet() {
      const popup = createTemporaryObject(popupComponent, window.contentItem)
      popup.open()
      tryCompare(popup, "opened", true)
      keyClick(Qt.Key_Escape)
      tryCompare(popup, "visible", false)
    }
  }
}
