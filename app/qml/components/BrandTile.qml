import QtQuick
import Tessarine

// The brand mark on a rounded square, as the first-run screen and the
// sidebar's header show it.
Item {
  id: tile

  property real size: 32
  property real radius: DesignTokens.radiusM
  property bool glow: true

  implicitWidth: size
  implicitHeight: size

  RoundedShadow {
    anchors.fill: parent
    visible: tile.glow
    radius: tile.radius
    color: DesignTokens.brandB
    strength: 0.5
    yOffset: tile.size / 12
  }

  Rectangle {
    anchors.fill: parent
    radius: tile.radius
    color: DesignTokens.bgTop
    BundleIcon {
      objectName: "brandMark"
      anchors.centerIn: parent
      name: "brand_mark"
      size: tile.size
      cornerRadius: tile.radius
    }
  }
}
