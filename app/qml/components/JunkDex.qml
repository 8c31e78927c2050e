import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The junk dex: every category found lights up, every category looked for
// and not found stays a silhouette. Cells are at least 150 wide and as many
// as fit share a row.
ColumnLayout {
  id: dex

  property var items: []
  property var absent: []

  readonly property real minCellWidth: 150
  readonly property real gap: 10
  readonly property int columns: Math.max(1, Math.floor((width + gap) / (minCellWidth + gap)))
  readonly property real cellWidth: (width - (columns - 1) * gap) / columns
  readonly property var cells: (items || []).map(i => ({ found: true, label: i.label, detail: i.bytesHuman }))
      .concat((absent || []).map(a => ({ found: false, label: a.label, detail: L10n.t("junk.dex.absent") })))

  spacing: DesignTokens.spaceL

  AppText {
    text: L10n.t("junk.dex.title")
    role: "headline"
  }
  AppText {
    text: L10n.t("junk.dex.hint")
    color: DesignTokens.tertiary
    role: "footnote"
    wrapMode: Text.Wrap
    Layout.fillWidth: true
  }

  Grid {
    objectName: "dexGrid"
    columns: dex.columns
    spacing: dex.gap
    Layout.fillWidth: true

    Repeater {
      model: dex.cells.length

      delegate: Rectangle {
        id: cell
        required property int index
        readonly property var entry: dex.cells[index]
        readonly property bool found: entry.found

        objectName: "dexCell"
        width: dex.cellWidth
        implicitHeight: cellColumn.implicitHeight + 20
        height: implicitHeight
        radius: DesignTokens.radiusM
        color: found ? DesignTokens.cardBackground : DesignTokens.fillFaint

        Column {
          id: cellColumn
          x: 10
          y: 10
          width: cell.width - 20
          spacing: DesignTokens.spaceXXS

          Row {
            spacing: DesignTokens.spaceXS
            width: parent.width
            Symbol {
              id: seal
              anchors.verticalCenter: parent.verticalCenter
              name: cell.found ? "checkmark.seal.fill" : "seal"
              size: DesignTokens.scaled(18)
              color: cell.found ? DesignTokens.teal : DesignTokens.quaternary
            }
            AppText {
              id: cellLabel
              objectName: "dexLabel"
              width: parent.width - seal.width - parent.spacing
              text: cell.entry.label
              color: cell.found ? DesignTokens.teal : DesignTokens.quaternary
              role: "body"
              weight: cell.found ? Font.Bold : Font.Normal
              elide: Text.ElideRight
              maximumLineCount: 1
              textFormat: Text.PlainText
              // A long name is cut to the cell; the whole of it on hover.
              HoverHandler { id: labelHover }
              ToolTip.visible: labelHover.hovered && cellLabel.truncated
              ToolTip.delay: 500
              ToolTip.text: cell.entry.label
            }
          }
          AppText {
            text: cell.entry.detail
            color: cell.found ? DesignTokens.secondary : DesignTokens.quaternary
            role: "footnote"
          }
        }
      }
    }
  }
}
