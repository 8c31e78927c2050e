import QtQuick
import QtTest
import Tessarine

Item {
  Window {
    id: window
    width: 700; height: 400
    visible: true
  }

  Component { id: mapComponent; TreemapView {} }

  TestCase {
    name: "TreemapView"
    when: windowShown

    function init() {
      failOnWarning(/ReferenceError|TypeError/)
    }

    function entry(name, bytes) {
      return { path: "/home/u/" + name, bytes: bytes, bytesHuman: bytes + " B" }
    }

    function tiles(map) {
      const out = []
      for (let i = 0; i < map.children.length; ++i)
        if (map.children[i].objectName === "tile") out.push(map.children[i])
      return out.sort((a, b) => a.index - b.index)
    }

    function create(entries, width, height) {
      const map = createTemporaryObject(mapComponent, window.contentItem,
                                        { entries: entries, width: width, height: height })
      waitForRendering(map)
      return map
    }

    // One entry in a map of the given size: its rectangle is the whole map.
    function test_text_thresholds_data() {
      return [
        { tag: "68 wide", w: 68, h: 100, name: false, size: false },
        { tag: "30 high", w: 200, h: 30, name: false, size: false },
        { tag: "100 x 40", w: 100, h: 40, name: true, size: false },
        { tag: "100 x 46", w: 100, h: 46, name: true, size: false },
        { tag: "100 x 47", w: 100, h: 47, name: true, size: true },
        { tag: "69 x 31", w: 69, h: 31, name: true, size: false }
      ]
    }
    function test_text_thresholds(data) {
      const map = create([entry("cache", 5)], data.w, data.h)
      const tile = tiles(map)[0]
      const text = findChild(tile, "tileText")
      compare(text.visible, data.name)
      compare(findChild(tile, "tileSize").visible, data.size)
      if (data.name) compare(text.children[0].text, "cache")
    }

    function test_one_entry_fills_the_map_minus_the_margin() {
      const tile = tiles(create([entry("a", 10)], 320, 210))[0]
      compare([tile.x, tile.y, tile.width, tile.height], [1, 1, 318, 208])
    }

    function test_all_zero_sizes_give_1x1_tiles_at_1_1() {
      const all = tiles(create([entry("a", 0), entry("b", 0), entry("c", 0)], 320, 210))
      compare(all.length, 3)
      for (const tile of all) {
        compare([tile.x, tile.y, tile.width, tile.height], [1, 1, 1, 1])
        verify(!findChild(tile, "tileText").visible)
      }
    }

    function test_palette_by_index_mod_12() {
      const order = [DesignTokens.teal, DesignTokens.indigo, DesignTokens.orange,
                     DesignTokens.purple, DesignTokens.blue, DesignTokens.pink, DesignTokens.green,
                     DesignTokens.brown, DesignTokens.cyan, DesignTokens.mint, DesignTokens.yellow,
                     DesignTokens.red]
      const entries = []
      for (let i = 0; i < 14; ++i) entries.push(entry("e" + i, 14 - i))
      const all = tiles(create(entries, 640, 210))
      compare(all.length, 14)
      for (let i = 0; i < 14; ++i) compare(all[i].tint, order[i % 12], "tile " + i)
    }

    function test_empty_and_missing_entries_draw_nothing() {
      compare(tiles(create([], 100, 100)).length, 0)
      compare(tiles(create(undefined, 100, 100)).length, 0)
    }
  }
}
