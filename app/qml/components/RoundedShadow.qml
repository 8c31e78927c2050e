import QtQuick
import Tessarine

// A soft coloured shadow under a rounded square (the brand tile), drawn as a
// few widening translucent outlines: cheap under the software renderer, and
// near enough to a blur at these sizes. Circles use SoftShadow.
Item {
  id: shadow

  property color color: DesignTokens.shadow
  property real radius: 0
  property real strength: 0.5   // opacity of the innermost ring
  property real spread: 14
  property real yOffset: 6

  Repeater {
    model: 6
    Rectangle {
      required property int index
      readonly property real grow: shadow.spread * (index + 1) / 6
      x: -grow
      y: -grow + shadow.yOffset
      width: shadow.width + 2 * grow
      height: shadow.height + 2 * grow
      radius: shadow.radius + grow
      color: shadow.color
      opacity: shadow.strength * 0.22 * (1 - index / 6)
    }
  }
}
