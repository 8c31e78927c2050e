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

  radius: DesignTokens.radiusCard
  color: DesignTokens.cardBackground
  implicitHeight: column.implicitHeight + 28

  ColumnLayout {
    id: column
    x: 14
    y: 14
    width: card.width - 28
    spacing: DesignTokens.spaceM

    RowLayout {
      id: header
      Layout.fillWidth: true
      spacing: DesignTokens.spaceM
      AppText {
        objectName: "label"
        text: card.item.label || ""
        role: "headline"
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        // Its whole width while it fits beside the tag and the size; the
        // one item that gives way, cut at the end, when the card is too
        // narrow for all three.
        Layout.fillWidth: true
        // Whole pixels, as the layout hands them out: a fraction short of the
        // text's width would cut it.
        Layout.preferredWidth: Math.ceil(implicitWidth)
        Layout.maximumWidth: Math.ceil(implicitWidth)
        Layout.minimumWidth: 0
      }
      Rectangle {
        id: countTag
        radius: height / 2
        color: DesignTokens.quaternary
        implicitWidth: countText.implicitWidth + 12
        implicitHeight: countText.implicitHeight + 4
        AppText {
          id: countText
          objectName: "count"
          anchors.centerIn: parent
          text: String(card.item.count !== undefined ? card.item.count : "")
          role: "footnote"
        }
      }
      Item { Layout.fillWidth: true }
      AppText {
        id: sizeText
        objectName: "size"
        text: card.item.bytesHuman || ""
        color: DesignTokens.orange
        role: "title3"
      }
    }

    // The confidence, then the reason beside it or, when the card is too
    // narrow, under it: neither makes the card wider than it is.
    Flow {
      id: verdict
      Layout.fillWidth: true
      Layout.preferredHeight: implicitHeight
      spacing: DesignTokens.spaceM
      Row {
        spacing: DesignTokens.spaceXS
        Symbol {
          id: gauge
          anchors.verticalCenter: parent.verticalCenter
          name: "gauge.with.needle"
          size: DesignTokens.scaled(18)
          color: card.confidenceColor
        }
        AppText {
          objectName: "confidence"
          width: Math.min(implicitWidth, verdict.width - gauge.width - parent.spacing)
          text: card.item.confidence + "/10 " + (card.item.confidenceLabel || "")
          color: card.confidenceColor
          role: "body"
          elide: Text.ElideRight
          maximumLineCount: 1
          textFormat: Text.PlainText
        }
      }
      AppText {
        objectName: "reason"
        width: Math.min(implicitWidth, verdict.width)
        text: card.item.reason || ""
        color: DesignTokens.secondary
        role: "body"
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
      }
    }

    HoverRow {
      objectName: "disclosure"
      Layout.fillWidth: true
      Layout.leftMargin: -8
      onClicked: card.expanded = !card.expanded
      Row {
        spacing: DesignTokens.spaceXS
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "chevron.right"
          size: DesignTokens.scaled(18)
          color: DesignTokens.secondary
          rotation: card.expanded ? 90 : 0
          Behavior on rotation { NumberAnimation { duration: 120 } }
        }
        AppText {
          objectName: "disclosureLabel"
          text: L10n.t("col.path") + " (" + card.paths.length + ")"
          color: DesignTokens.secondary
          role: "subheadline"
        }
      }
    }

    ColumnLayout {
      objectName: "pathList"
      visible: card.expanded
      spacing: DesignTokens.spaceXXS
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
          spacing: DesignTokens.spaceS
          Layout.fillWidth: true

          PathText {
            path: pathRow.entry.path
            role: "footnote"
            color: DesignTokens.secondary
            Layout.fillWidth: true
          }
          AppText {
            text: pathRow.entry.bytesHuman
            color: DesignTokens.secondary
            role: "footnote"
          }
          SymbolButton {
            objectName: "revealButton"
            symbol: "magnifyingglass.circle"
            help: L10n.t("desktop.reveal")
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
