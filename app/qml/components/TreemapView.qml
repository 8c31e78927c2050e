import QtQuick
import QtQuick.Controls
import Tessarine

// Folders as tiles whose areas follow their sizes, in the order given. A
// tile shows the folder's name when there is room, its size when there is
// more, and reveals the folder when clicked (or, where the map is for going
// in, says which tile was clicked).
Item {
  id: map

  property var entries: []
  property bool revealsOnClick: true
  signal tileClicked(var entry)
  readonly property var palette: [DesignTokens.teal, DesignTokens.indigo, DesignTokens.orange,
    DesignTokens.purple, DesignTokens.blue, DesignTokens.pink, DesignTokens.green,
    DesignTokens.brown, DesignTokens.cyan, DesignTokens.mint, DesignTokens.yellow,
    DesignTokens.red]
  readonly property var rects: TreemapLayout.layout((entries || []).map(e => Number(e.bytes)),
                                                    Qt.rect(0, 0, width, height))

  // Text fits only on tiles this large (in the map's own units).
  function showsName(rect) { return rect.width > 68 && rect.height > 30 }
  function showsSize(rect) { return showsName(rect) && rect.height > 46 }

  Repeater {
    model: map.entries ? map.entries.length : 0

    delegate: Item {
      id: tile
      required property int index
      readonly property var entry: map.entries[index]
      readonly property rect cell: map.rects[index] || Qt.rect(0, 0, 0, 0)
      readonly property color tint: map.palette[index % 12]

      objectName: "tile"
      x: cell.x + 1
      y: cell.y + 1
      width: Math.max(cell.width - 2, 1)
      height: Math.max(cell.height - 2, 1)

      Rectangle {
        anchors.fill: parent
        radius: DesignTokens.radiusXS
        opacity: 0.85
        gradient: Gradient {
          GradientStop { position: 0; color: Qt.lighter(tile.tint, 1.15) }
          GradientStop { position: 1; color: tile.tint }
        }
      }

      Column {
        objectName: "tileText"
        visible: map.showsName(tile.cell)
        x: 6
        y: 6
        width: parent.width - 12
        spacing: 1
        AppText {
          text: String(tile.entry.path).split("/").filter(p => p !== "").pop() || tile.entry.path
          color: DesignTokens.onAccent
          role: "footnote"
          weight: Font.Bold
          elide: Text.ElideRight
          maximumLineCount: 1
          textFormat: Text.PlainText
          width: parent.width
        }
        AppText {
          objectName: "tileSize"
          visible: map.showsSize(tile.cell)
          text: tile.entry.bytesHuman
          color: DesignTokens.onAccent
          opacity: 0.85
          role: "caption"
        }
      }

      MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
          if (map.revealsOnClick)
            Reveal.revealInFinder(tile.entry.path)
          map.tileClicked(tile.entry)
        }
      }
      ToolTip.visible: area.containsMouse
      ToolTip.delay: 500
      ToolTip.text: ReportFormat.tildePath(tile.entry.path) + " — " + tile.entry.bytesHuman
    }
  }
}
