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
  radius: 10
  color: selected ? Qt.rgba(1, 1, 1, 0.13) : (area.containsMouse ? Qt.rgba(1, 1, 1, 0.06) : "transparent")
  Accessible.role: Accessible.PageTab
  Accessible.name: label

  RowLayout {
    id: content
    anchors.fill: parent
    anchors.leftMargin: 10
    anchors.rightMargin: 10
    spacing: 10

    Rectangle {
      implicitWidth: 26
      implicitHeight: 26
      radius: 7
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

    Text {
      Layout.fillWidth: true
      text: row.label
      color: row.selected ? "white" : Qt.rgba(1, 1, 1, 0.72)
      font.family: DesignTokens.fontFamily
      font.pixelSize: 14
      font.weight: row.selected ? Font.DemiBold : Font.Normal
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
