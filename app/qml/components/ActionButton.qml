import QtQuick
import QtQuick.Controls
import Tessarine

// A bordered button in the dark look: an optional symbol before its title,
// a lighter fill under the pointer, dimmed while disabled.
Button {
  id: button

  property string symbol
  // The title's and symbol's colour: red for a destructive action.
  property color tint: DesignTokens.primary

  // Tab reaches it; a click does not take the focus from a list.
  focusPolicy: Qt.TabFocus
  hoverEnabled: true
  leftPadding: DesignTokens.spaceXL
  rightPadding: DesignTokens.spaceXL
  topPadding: DesignTokens.spaceS
  bottomPadding: DesignTokens.spaceS
  font.family: DesignTokens.fontFamily
  font.pixelSize: DesignTokens.textSize("footnote")
  opacity: enabled ? 1 : 0.45

  background: Rectangle {
    FocusRing { targetRadius: DesignTokens.radiusS; visible: button.visualFocus }
    radius: DesignTokens.radiusS
    color: button.down ? DesignTokens.fillPressed : button.hovered ? DesignTokens.fillSelected : DesignTokens.fillControl
    border.width: 1
    border.color: DesignTokens.border
  }
  contentItem: Row {
    spacing: DesignTokens.spaceS
    Symbol {
      visible: button.symbol !== ""
      anchors.verticalCenter: parent.verticalCenter
      name: button.symbol
      size: button.font.pixelSize
      color: button.tint
    }
    Text {
      anchors.verticalCenter: parent.verticalCenter
      text: button.text
      color: button.tint
      font: button.font
    }
  }
}
