import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 900; height: 700
    visible: true
  }

  Component { id: sheetComponent; JunkDetailSheet {} }

  TestCase {
    name: "JunkDetailSheet"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    function item(paths) {
      return { rule: "npm", label: "npm cache", bytes: 9, bytesHuman: "900.00 MB", count: 12,
               confidence: 9, confidenceLabel: "High", reason: "Re-downloaded on demand",
               topPaths: paths }
    }

    function rows(sheet) {
      const block = findChild(sheet, "pathsBlock")
      const out = []
      for (let i = 0; i < block.children.length; ++i)
        if (block.children[i].objectName === "detailPath") out.push(block.children[i])
      return out
    }

    function test_shows_the_category_data() {
      return [
        { tag: "two paths", paths: [{ path: "/home/u/.npm", bytes: 8, bytesHuman: "800 MB" },
                                    { path: "/home/u/b/.npm", bytes: 1, bytesHuman: "100 MB" }] },
        { tag: "no paths", paths: [] }
      ]
    }
    function test_shows_the_category(data) {
      const sheet = createTemporaryObject(sheetComponent, window.contentItem, { item: item(data.paths) })
      waitForRendering(sheet)
      compare(sheet.title, "npm cache")
      compare(sheet.subtitle, "900.00 MB  ·  12 files")
      compare(findChild(findChild(sheet, "reasonBlock"), "blockValue").text, "Re-downloaded on demand")
      compare(findChild(findChild(sheet, "confidenceBlock"), "blockValue").text, "9/10  ·  High")
      compare(findChild(sheet, "pathsBlock").visible, data.paths.length > 0)
      const shown = rows(sheet)
      compare(shown.map(r => r.path), data.paths.map(p => p.path))
      compare(shown.map(r => r.size), data.paths.map(p => p.bytesHuman))
    }
  }
}
