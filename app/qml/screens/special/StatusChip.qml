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
  color: Qt.rgba(1, 1, 1, DesignTokens.secondary.a * 0.12)

  Row {
    id: content
    x: 9
    y: 5
    spacing: 4
    Text {
      text: chip.modelData.label
      color: DesignTokens.tertiary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(13)
    }
    Text {
      id: valueLabel
      text: chip.modelData.value
      color: chip.modelData.color
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(13)
      font.bold: true
    }
  }
}
