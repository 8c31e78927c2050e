import QtQuick
import QtQuick.Layouts
import Tessarine

// One line of a size list on the overview: the size in a fixed column, an
// optional tag, the path cut in the middle, and a button that reveals it.
RowLayout {
  id: row

  property string path
  property string size
  property color sizeColor: DesignTokens.orange
  property string tag

  spacing: DesignTokens.spaceL

  AppText {
    text: row.size
    color: row.sizeColor
    role: "body"
    horizontalAlignment: Text.AlignRight
    // Wide enough for "999.99 GB" at the text size: rows stay aligned.
    Layout.preferredWidth: Math.max(84, DesignTokens.scaled(104))
  }
  Rectangle {
    visible: row.tag !== ""
    radius: DesignTokens.radiusXS
    color: DesignTokens.quaternary
    implicitWidth: tagText.implicitWidth + 12
    implicitHeight: tagText.implicitHeight + 4
    AppText {
      id: tagText
      anchors.centerIn: parent
      text: row.tag
      role: "footnote"
      textFormat: Text.PlainText
    }
  }
  PathText {
    path: row.path
    Layout.fillWidth: true
  }
  SymbolButton {
    symbol: "magnifyingglass.circle"
    symbolSize: DesignTokens.scaled(18)
    help: L10n.t("desktop.reveal")
    onClicked: Reveal.revealInFinder(row.path)
  }
}
