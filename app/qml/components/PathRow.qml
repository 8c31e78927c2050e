import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// A size and a path, with a reveal button while the pointer is over it; used
// by the detail sheets.
Item {
  id: row

  property string path
  property string size
  readonly property bool hovering: hover.hovered

  implicitHeight: line.implicitHeight + 6
  implicitWidth: line.implicitWidth + 12

  HoverHandler { id: hover }

  Rectangle {
    anchors.fill: parent
    radius: 6
    color: Qt.rgba(1, 1, 1, row.hovering ? 0.06 : 0)
  }

  RowLayout {
    id: line
    anchors.fill: parent
    anchors.leftMargin: 6
    anchors.rightMargin: 6
    anchors.topMargin: 3
    anchors.bottomMargin: 3
    spacing: 10

    Text {
      text: row.size
      color: DesignTokens.orange
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(15)
      font.weight: Font.DemiBold
      horizontalAlignment: Text.AlignRight
      Layout.preferredWidth: DesignTokens.scaled(96)
    }
    PathText {
      path: row.path
      abbreviate: false
      font.pixelSize: DesignTokens.scaled(14)
      Layout.fillWidth: true
    }
    SymbolButton {
      symbol: "arrow.up.forward.app"
      symbolSize: 13
      help: L10n.t("gui.detail.reveal")
      opacity: row.hovering ? 1 : 0
      enabled: row.hovering
      onClicked: Reveal.revealInFinder(row.path)
    }
  }
}
