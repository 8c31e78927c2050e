pragma Singleton
import QtQuick
import "palette.js" as Palette

// The five screens, in sidebar order, with their label, glyph and colour.
QtObject {
  readonly property var all: [
    { name: "overview", labelKey: "gui.tab.overview", glyph: "glyph_overview", color: Palette.teal },
    { name: "top", labelKey: "gui.tab.top", glyph: "glyph_bigfile", color: Palette.orange },
    { name: "aiJunk", labelKey: "gui.tab.ai_junk", glyph: "glyph_aijunk", color: Palette.purple },
    { name: "forgotten", labelKey: "gui.tab.forgotten", glyph: "glyph_forgotten", color: Palette.blue },
    { name: "specialCheck", labelKey: "gui.tab.special_check", glyph: "glyph_specialcheck", color: Palette.red }
  ]
}
