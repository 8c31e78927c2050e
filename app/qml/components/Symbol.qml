import QtQuick
import Tessarine
import "symbols.js" as Symbols

// A named symbol drawn with the Material Icons font in a size × size square:
// `name` is looked up in the one table of symbols.js; a name it lacks draws
// a bolt.
Item {
  id: root
  property string name
  property real size: 16
  property color color: DesignTokens.primary
  property bool bold: false
  readonly property string ligature: Symbols.ligature(name)
  // The width the glyph really takes: about `size` when the font knows the
  // ligature, several times more when it spells the name out in letters.
  readonly property real glyphWidth: glyph.contentWidth

  implicitWidth: size
  implicitHeight: size

  Text {
    id: glyph
    anchors.centerIn: parent
    text: root.ligature
    color: root.color
    font.family: "Material Icons"
    font.pixelSize: Math.max(1, root.size)
    font.bold: root.bold
  }
}
