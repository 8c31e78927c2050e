import QtQuick
import Tessarine

// The round start button of the first-run screen.
Item {
  id: button

  signal clicked()

  implicitWidth: 100
  implicitHeight: 100
  Accessible.role: Accessible.Button
  Accessible.name: L10n.t("gui.scan")

  SoftShadow {
    diameter: button.width
    color: DesignTokens.brandB
    strength: 0.6
    blur: 18
    offsetY: 6
  }

  Rectangle {
    anchors.fill: parent
    radius: width / 2
    scale: area.pressed ? 0.96 : (area.containsMouse ? 1.03 : 1)
    gradient: Gradient {
      orientation: Gradient.Vertical
      GradientStop { position: 0; color: DesignTokens.brandA }
      GradientStop { position: 1; color: DesignTokens.brandB }
    }
    border.color: DesignTokens.accentBorder
    border.width: 3
    Behavior on scale { NumberAnimation { duration: 120 } }

    Column {
      anchors.centerIn: parent
      spacing: DesignTokens.spaceXXS
      Symbol {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "bolt.fill"
        size: DesignTokens.scaled(26)
        bold: true
        color: DesignTokens.onAccent
      }
      AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: L10n.t("gui.scan")
        color: DesignTokens.onAccentSecondary
        role: "caption2"
        weight: Font.DemiBold
      }
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: button.clicked()
  }
}
