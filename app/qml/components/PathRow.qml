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
    radius: DesignTokens.radiusS
    color: row.hovering ? DesignTokens.fillHover : "transparent"
  }

  RowLayout {
    id: line
    anchors.fill: parent
    anchors.leftMargin: DesignTokens.spaceS
    anchors.rightMargin: DesignTokens.spaceS
    anchors.topMargin: DesignTokens.spaceXXS
    anchors.bottomMargin: DesignTokens.spaceXXS
    spacing: DesignTokens.spaceL

    AppText {
      text: row.size
      color: DesignTokens.orange
      role: "footnote"
      weight: Font.DemiBold
      horizontalAlignment: Text.AlignRight
      Layout.preferredWidth: DesignTokens.scaled(96)
    }
    PathText {
      path: row.path
      abbreviate: false
      role: "caption"
      Layout.fillWidth: true
    }
    SymbolButton {
      symbol: "arrow.up.forward.app"
      symbolSize: 13
      help: L10n.t("desktop.reveal")
      opacity: row.hovering ? 1 : 0
      enabled: row.hovering
      onClicked: Reveal.revealInFinder(row.path)
    }
  }
}
