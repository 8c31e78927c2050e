import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// Smaller, the percentage (click: back to 100 %), larger.
Rectangle {
  implicitHeight: row.implicitHeight + 10
  radius: DesignTokens.radiusM
  color: DesignTokens.fillControl

  RowLayout {
    id: row
    anchors.centerIn: parent
    spacing: DesignTokens.spaceXS

    SymbolButton {
      objectName: "textSmaller"
      symbol: "textformat.size.smaller"
      enabled: ScaleStore.canShrink
      onClicked: ScaleStore.smaller()
    }

    AppText {
      objectName: "textSizeLabel"
      Layout.preferredWidth: 52
      horizontalAlignment: Text.AlignHCenter
      text: ScaleStore.percentLabel
      color: DesignTokens.brandTertiary
      role: "caption2"
      fixedSize: true
      weight: Font.Medium
      MouseArea {
        id: resetArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: ScaleStore.set(1)
      }
      ToolTip.visible: resetArea.containsMouse
      ToolTip.delay: 600
      ToolTip.text: L10n.t("gui.textsize.reset")
    }

    SymbolButton {
      objectName: "textLarger"
      symbol: "textformat.size.larger"
      enabled: ScaleStore.canGrow
      onClicked: ScaleStore.larger()
    }
  }
}
