import QtQuick
import QtQuick.Controls
import Tessarine

// A bordered button in the dark look: an optional symbol before its title,
// a lighter fill under the pointer, dimmed while disabled.
Button {
  id: button

  property string symbol

  focusPolicy: Qt.NoFocus
  hoverEnabled: true
  leftPadding: 12
  rightPadding: 12
  topPadding: 6
  bottomPadding: 6
  font.family: DesignTokens.fontFamily
  font.pixelSize: DesignTokens.scaled(15)
  opacity: enabled ? 1 : 0.45

  background: Rectangle {
    radius: 7
    color: Qt.rgba(1, 1, 1, button.down ? 0.2 : button.hovered ? 0.14 : 0.09)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.14)
  }
  contentItem: Row {
    spacing: 6
    Symbol {
      visible: button.symbol !== ""
      anchors.verticalCenter: parent.verticalCenter
      name: button.symbol
      size: button.font.pixelSize
      color: DesignTokens.primary
    }
    Text {
      anchors.verticalCenter: parent.verticalCenter
      text: button.text
      color: DesignTokens.primary
      font: button.font
    }
  }
}
