import QtQuick
import QtQuick.Layouts
import Tessarine

// One junk category: its name, how many and how much, how sure we are that
// it can go and why, and its largest paths behind a disclosure, each with
// reveal, collect and move-to-Trash buttons.
Rectangle {
  id: card

  property var item: ({})
  property bool expanded: false
  // The user asked to move one path ({path, bytes, bytesHuman}) to the Trash.
  signal deleteRequested(var entry)

  readonly property var paths: item && item.topPaths ? item.topPaths : []
  readonly property color confidenceColor: DesignTokens.tierColor(item.tier)
  // Far more rows than the engine lists, so a strange report stays cheap.
  readonly property int maxRows: 50

  radius: 12
  color: DesignTokens.cardBackground
  implicitHeight: column.implicitHeight + 28

  ColumnLayout {
    id: column
    x: 14
    y: 14
    width: card.width - 28
    spacing: 8

    RowLayout {
      id: header
      Layout.fillWidth: true
      spacing: 8
      Text {
        objectName: "label"
        text: card.item.label || ""
        color: DesignTokens.primary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(21)
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        // Its whole width while it fits beside the tag and the size; cut
        // at the end only when the card is too narrow.
        Layout.preferredWidth: Math.max(0, Math.min(implicitWidth, column.width - countTag.width
                                                    - sizeText.implicitWidth - 3 * header.spacing))
        Layout.minimumWidth: 0
      }
      Rectangle {
        id: countTag
        radius: height / 2
        color: DesignTokens.quaternary
        implicitWidth: countText.implicitWidth + 12
        implicitHeight: countText.implicitHeight + 4
        Text {
          id: countText
          objectName: "count"
          anchors.centerIn: parent
          text: String(card.item.count !== undefined ? card.item.count : "")
          color: DesignTokens.primary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(15)
        }
      }
      Item { Layout.fillWidth: true }
      Text {
        id: sizeText
        objectName: "size"
        text: card.item.bytesHuman || ""
        color: DesignTokens.orange
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(24)
        font.bold: true
      }
    }

    RowLayout {
      Layout.fillWidth: true
      spacing: 8
      Row {
        spacing: 4
        Layout.alignment: Qt.AlignTop
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "gauge.with.needle"
          size: DesignTokens.scaled(18)
          color: card.confidenceColor
        }
        Text {
          objectName: "confidence"
          text: card.item.confidence + "/10 " + (card.item.confidenceLabel || "")
          color: card.confidenceColor
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(20)
          textFormat: Text.PlainText
        }
      }
      Text {
        objectName: "reason"
        text: card.item.reason || ""
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(20)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
        Layout.fillWidth: true
      }
    }

    HoverRow {
      objectName: "disclosure"
      Layout.fillWidth: true
      Layout.leftMargin: -8
      onClicked: card.expanded = !card.expanded
      Row {
        spacing: 4
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "chevron.right"
          size: DesignTokens.scaled(18)
          color: DesignTokens.secondary
          rotation: card.expanded ? 90 : 0
          Behavior on rotation { NumberAnimation { duration: 120 } }
        }
        Text {
          objectName: "disclosureLabel"
          text: L10n.t("col.path") + " (" + card.paths.length + ")"
          color: DesignTokens.secondary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(16)
        }
      }
    }

    ColumnLayout {
      objectName: "pathList"
      visible: card.expanded
      spacing: 2
      Layout.fillWidth: true

      Repeater {
        // Rows are made only once the list is opened.
        model: card.expanded ? Math.min(card.paths.length, card.maxRows) : 0

        delegate: RowLayout {
          id: pathRow
          required property int index
          readonly property var entry: card.paths[index]
          readonly property bool held: BasketStore.count >= 0 && BasketStore.contains(entry.path)

          objectName: "pathRow"
          spacing: 6
          Layout.fillWidth: true

          PathText {
            path: pathRow.entry.path
            font.pixelSize: DesignTokens.scaled(15)
            color: DesignTokens.secondary
            Layout.fillWidth: true
          }
          Text {
            text: pathRow.entry.bytesHuman
            color: DesignTokens.secondary
            font.family: DesignTokens.fontFamily
            font.pixelSize: DesignTokens.scaled(15)
          }
          SymbolButton {
            objectName: "revealButton"
            symbol: "magnifyingglass.circle"
            help: L10n.t("gui.reveal_in_finder")
            onClicked: Reveal.revealInFinder(pathRow.entry.path)
          }
          SymbolButton {
            objectName: "basketButton"
            symbol: pathRow.held ? "basket.fill" : "basket"
            help: L10n.t("basket.add")
            onClicked: {
              if (!BasketStore.contains(pathRow.entry.path))
                BasketStore.add({ path: pathRow.entry.path, bytes: pathRow.entry.bytes,
                                  bytesHuman: pathRow.entry.bytesHuman })
            }
          }
          SymbolButton {
            objectName: "trashButton"
            symbol: "trash"
            help: L10n.t("gui.delete")
            onClicked: card.deleteRequested({ path: pathRow.entry.path, bytes: pathRow.entry.bytes,
                                              bytesHuman: pathRow.entry.bytesHuman })
          }
        }
      }
    }
  }
}
