import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// After a cleanup that freed space: how much, how many items, the total
// freed so far, and the next big, safe junk item to go after.
// A Pane, not an Item: an Item's default property is named `data`, which
// this sheet's input takes over; a Pane's children go to `contentData`.
Pane {
  id: sheet
  padding: 0
  background: null

  // {id, count, freedBytes, freedHuman}
  property var data: ({})
  // The report shown; the store's by default.
  property var report: ReportStore.report
  signal dismissed()

  // The junk item the engine names as the next safe one to go after; null
  // when there is none.
  readonly property var nextTarget: {
    const junk = report ? report.aiJunk : null
    if (!junk || !junk.nextTarget) return null
    return junk.items.find(item => item.rule === junk.nextTarget) || null
  }
  readonly property bool showsFreedTotal:
    !!report && report.freedTotalBytes !== undefined && report.freedTotalBytes > 0 && !!report.freedTotalHuman

  property bool appeared: false
  Component.onCompleted: appeared = true

  implicitWidth: Math.max(380, Math.min(column.implicitWidth, 620) + 72)
  implicitHeight: column.implicitHeight + 72

  Shortcut {
    sequences: ["Return", "Enter"]
    enabled: sheet.visible
    onActivated: sheet.dismissed()
  }

  // Centred when it fits; at large text sizes in a small window it scrolls
  // rather than losing its top and bottom.
  Flickable {
    id: scroller
    anchors.fill: parent
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 72)
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

  ColumnLayout {
    id: column
    x: (scroller.width - width) / 2
    y: (scroller.contentHeight - implicitHeight) / 2
    width: Math.min(implicitWidth, sheet.width - 72)
    spacing: DesignTokens.spaceXXL

    Symbol {
      objectName: "seal"
      name: "checkmark.seal.fill"
      size: DesignTokens.scaled(52)
      color: DesignTokens.green
      Layout.alignment: Qt.AlignHCenter
      scale: sheet.appeared ? 1 : 0.6
      Behavior on scale { SpringAnimation { spring: 4; damping: 0.3; epsilon: 0.005 } }
    }
    AppText {
      text: L10n.t("victory.title")
      role: "title2"
      Layout.alignment: Qt.AlignHCenter
    }
    AppText {
      objectName: "freed"
      text: sheet.data && sheet.data.freedHuman ? sheet.data.freedHuman : ""
      color: DesignTokens.green
      role: "display"
      Layout.alignment: Qt.AlignHCenter
    }
    AppText {
      objectName: "items"
      text: L10n.t("victory.items_prefix") + " " + (sheet.data && sheet.data.count !== undefined ? sheet.data.count : 0)
            + " " + L10n.t("victory.items_suffix")
      color: DesignTokens.secondary
      role: "body"
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.Wrap
      Layout.fillWidth: true
      Layout.maximumWidth: 520
    }
    // Moved, not yet freed: the disk gets the space back with the Trash.
    AppText {
      objectName: "victoryTrashNote"
      text: L10n.t("desktop.trash_note")
      color: DesignTokens.secondary
      role: "footnote"
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.Wrap
      Layout.fillWidth: true
      Layout.maximumWidth: 520
    }
    Rectangle {
      visible: sheet.showsFreedTotal
      color: DesignTokens.quaternary
      implicitWidth: 220
      implicitHeight: 1
      Layout.alignment: Qt.AlignHCenter
    }
    RowLayout {
      id: freedTotalRow
      objectName: "freedTotal"
      visible: sheet.showsFreedTotal
      spacing: DesignTokens.spaceS
      // As wide as its text, less when the sheet is narrower: it wraps.
      Layout.alignment: Qt.AlignHCenter
      Layout.fillWidth: true
      Layout.maximumWidth: freedTotalRow.implicitWidth
      Symbol { name: "chart.line.uptrend.xyaxis"; size: DesignTokens.scaled(20); color: DesignTokens.secondary }
      AppText {
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        text: L10n.t("hero.freed_total") + "：" + (sheet.showsFreedTotal ? sheet.report.freedTotalHuman : "")
        color: DesignTokens.secondary
        role: "body"
      }
    }
    HoverRow {
      objectName: "nextTarget"
      visible: sheet.nextTarget !== null
      help: visible ? sheet.nextTarget.reason : ""
      Layout.alignment: Qt.AlignHCenter
      Layout.fillWidth: true
      Layout.maximumWidth: Math.min(560, nextLine.implicitWidth + 16)
      onClicked: {
        Navigation.show("aiJunk")
        sheet.dismissed()
      }
      RowLayout {
        id: nextLine
        spacing: DesignTokens.spaceS
        Symbol { name: "arrow.right.circle.fill"; size: DesignTokens.scaled(20); color: DesignTokens.teal }
        AppText {
          objectName: "nextTargetText"
          text: sheet.nextTarget === null ? ""
                : L10n.t("victory.next") + "：" + sheet.nextTarget.label + "（" + sheet.nextTarget.bytesHuman + "）"
          color: DesignTokens.teal
          role: "body"
          weight: Font.Bold
          // The category's name is the point of the line: wrap it, never cut.
          wrapMode: Text.Wrap
          Layout.fillWidth: true
        }
      }
    }
    Button {
      id: continueButton
      objectName: "continueButton"
      focusPolicy: Qt.NoFocus
      topPadding: 4 + 6
      bottomPadding: 4 + 6
      leftPadding: 30
      rightPadding: 30
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: DesignTokens.spaceS
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.textSize("headline")
      font.weight: Font.DemiBold
      background: Rectangle {
        radius: DesignTokens.radiusM
        color: continueButton.down ? Qt.darker(DesignTokens.green, 1.2) : DesignTokens.green
      }
      contentItem: Text {
        text: L10n.t("gui.continue")
        color: DesignTokens.onAccent
        font: continueButton.font
        horizontalAlignment: Text.AlignHCenter
      }
      onClicked: sheet.dismissed()
    }
  }
  }
}
