import QtQuick
import QtQuick.Layouts
import Tessarine

// One navigation row: the tab's glyph on its colour, and its label.
Rectangle {
  id: row

  property string label
  property string glyph
  property color tint
  property bool selected: false
  signal clicked()

  implicitHeight: content.implicitHeight + 16
  radius: DesignTokens.radiusL
  color: selected ? DesignTokens.fillSelected : (area.containsMouse ? DesignTokens.fillHover : "transparent")
  Accessible.role: Accessible.PageTab
  Accessible.name: label
  // Reached with Tab; Space or Return picks it.
  activeFocusOnTab: true
  Keys.onSpacePressed: row.clicked()
  Keys.onReturnPressed: row.clicked()
  Keys.onEnterPressed: row.clicked()

  FocusRing { targetRadius: row.radius }

  RowLayout {
    id: content
    anchors.fill: parent
    anchors.leftMargin: DesignTokens.spaceL
    anchors.rightMargin: DesignTokens.spaceL
    spacing: DesignTokens.spaceL

    Rectangle {
      implicitWidth: 26
      implicitHeight: 26
      radius: DesignTokens.radiusS
      gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(row.tint, 1.15) }
        GradientStop { position: 1; color: Qt.darker(row.tint, 1.3) }
      }
      BundleIcon {
        anchors.centerIn: parent
        name: row.glyph
        size: 17
      }
    }

    AppText {
      Layout.fillWidth: true
      text: row.label
      color: row.selected ? DesignTokens.primary : DesignTokens.brandTertiary
      role: "caption"
      fixedSize: true
      weight: row.selected ? Font.DemiBold : Font.Normal
      wrapMode: Text.NoWrap
      maximumLineCount: 2
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: row.clicked()
  }
}
