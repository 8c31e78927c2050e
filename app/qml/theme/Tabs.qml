pragma Singleton
import QtQuick

// The five screens, in sidebar order, with their label, glyph and colour.
QtObject {
  readonly property var all: [
    { name: "overview", labelKey: "gui.tab.overview", glyph: "glyph_overview", color: DesignTokens.teal },
    { name: "top", labelKey: "gui.tab.top", glyph: "glyph_bigfile", color: DesignTokens.orange },
    { name: "aiJunk", labelKey: "gui.tab.ai_junk", glyph: "glyph_aijunk", color: DesignTokens.purple },
    { name: "forgotten", labelKey: "gui.tab.forgotten", glyph: "glyph_forgotten", color: DesignTokens.blue },
    { name: "specialCheck", labelKey: "gui.tab.special_check", glyph: "glyph_specialcheck", color: DesignTokens.red }
  ]
}
