import QtQuick
import QtQuick.Controls
import Tessarine

// A small borderless button showing one symbol, dimmed while disabled.
Item {
  id: button

  property string symbol
  property real symbolSize: 13
  property string help
  signal clicked()

  implicitWidth: 30
  implicitHeight: 20
  Accessible.role: Accessible.Button
  Accessible.name: help
  activeFocusOnTab: enabled
  Keys.onSpacePressed: button.clicked()
  Keys.onReturnPressed: button.clicked()

  FocusRing { targetRadius: 6 }

  Symbol {
    anchors.centerIn: parent
    name: button.symbol
    size: button.symbolSize
    bold: true
    color: !button.enabled ? DesignTokens.tertiary
           : area.containsMouse ? DesignTokens.primary : DesignTokens.brandSecondary
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    onClicked: button.clicked()
  }

  ToolTip.visible: help !== "" && area.containsMouse
  ToolTip.delay: 600
  ToolTip.text: help
}
