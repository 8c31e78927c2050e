import QtQuick
import Tessarine

// The ring around the control that has the keyboard's focus, drawn just
// outside it: what Tab moved to is always visible on the dark surfaces.
Rectangle {
  // The control the ring is for; the ring fills it, outset by 3.
  property Item target: parent
  property real targetRadius: 0

  anchors.fill: target
  anchors.margins: -3
  radius: targetRadius + 3
  color: "transparent"
  border.width: 2
  border.color: DesignTokens.wordmarkA
  visible: target !== null && target.activeFocus
}
