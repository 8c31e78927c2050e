pragma Singleton
import QtQuick
import "palette.js" as Palette

// How each tab looks in the sidebar: its glyph and colour, by tab name. The
// tabs themselves, their order and labels are Navigation's.
QtObject {
  readonly property var glyphs: ({
    overview: "glyph_overview", top: "glyph_bigfile", aiJunk: "glyph_aijunk",
    forgotten: "glyph_forgotten", specialCheck: "glyph_specialcheck"
  })
  readonly property var colors: ({
    overview: Palette.teal, top: Palette.orange, aiJunk: Palette.purple,
    forgotten: Palette.blue, specialCheck: Palette.red
  })
}
