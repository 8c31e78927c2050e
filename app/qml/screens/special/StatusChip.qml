import QtQuick
import Tessarine

// A capsule holding a label and its value, at its natural size.
Rectangle {
  id: chip

  // {key, label, value, color}
  required property var modelData
  readonly property string valueText: valueLabel.text
  readonly property color valueColor: valueLabel.color

  objectName: "chip-" + modelData.key
  implicitWidth: content.implicitWidth + 18
  implicitHeight: content.implicitHeight + 10
  radius: height / 2
  color: DesignTokens.tinted(DesignTokens.secondary, 0.12)

  Row {
    id: content
    x: 9
    y: 5
    spacing: DesignTokens.spaceXS
    AppText {
      text: chip.modelData.label
      color: DesignTokens.tertiary
      role: "caption2"
    }
    AppText {
      id: valueLabel
      text: chip.modelData.value
      color: chip.modelData.color
      role: "caption2"
      weight: Font.Bold
    }
  }
}
