import QtQuick
import QtQuick.Layouts
import Tessarine

// One headline figure with its title and a line of detail.
Rectangle {
  id: card

  property string title
  property string value
  property string detail
  property color tint: "white"

  Layout.fillWidth: true
  implicitHeight: column.implicitHeight + 28
  implicitWidth: 200
  radius: 14
  color: Qt.rgba(1, 1, 1, 0.06)
  border.color: Qt.rgba(1, 1, 1, 0.08)

  Rectangle {
    width: 4
    height: parent.height - 28
    x: 0
    y: 14
    radius: 2
    color: card.tint
  }

  ColumnLayout {
    id: column
    x: 16
    y: 14
    width: parent.width - 30
    spacing: 4
    Text {
      text: card.title
      color: DesignTokens.secondary
      elide: Text.ElideRight
      Layout.fillWidth: true
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(12)
    }
    Text {
      text: card.value
      color: "white"
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(24)
      font.weight: Font.Black
    }
    Text {
      Layout.fillWidth: true
      visible: card.detail !== ""
      text: card.detail
      color: DesignTokens.secondary
      elide: Text.ElideMiddle
      maximumLineCount: 1
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(11)
    }
  }
}
