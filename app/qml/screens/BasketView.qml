import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The collector sheet: what the user gathered while browsing, with its
// total, and one confirmed step that moves it all to the Trash.
Item {
  id: sheet

  signal dismissed()

  implicitWidth: 620
  implicitHeight: 420

  // The basket is emptied and the sheet closed before the engine answers:
  // the victory sheet, or the refreshed report, tells how it went.
  function clean() {
    const paths = BasketStore.paths()
    const trash = trashAction
    BasketStore.clear()
    sheet.dismissed()
    trash(paths, function() {})
  }
  // Moves paths to the Trash; the store's by default.
  property var trashAction: function(paths, done) { ReportStore.trash(paths, done) }

  ColumnLayout {
    anchors.fill: parent
    spacing: 0

    RowLayout {
      Layout.fillWidth: true
      Layout.margins: 14
      spacing: 8
      Symbol { name: "basket.fill"; size: DesignTokens.scaled(21); bold: true; color: DesignTokens.primary }
      Text {
        text: L10n.t("basket.title")
        color: DesignTokens.primary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(21)
        font.weight: Font.DemiBold
      }
      Item { Layout.fillWidth: true }
      Text {
        objectName: "total"
        text: BasketStore.totalHuman
        color: DesignTokens.teal
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(24)
        font.bold: true
      }
      Button {
        objectName: "closeButton"
        text: L10n.t("gui.close")
        focusPolicy: Qt.NoFocus
        font.family: DesignTokens.fontFamily
        onClicked: sheet.dismissed()
      }
    }

    Rectangle { color: DesignTokens.quaternary; implicitHeight: 1; Layout.fillWidth: true }

    ColumnLayout {
      objectName: "emptyState"
      visible: BasketStore.count === 0
      Layout.fillWidth: true
      Layout.fillHeight: true
      spacing: 10
      Item { Layout.fillHeight: true }
      Symbol {
        name: "basket"
        size: DesignTokens.scaled(40)
        color: DesignTokens.quaternary
        Layout.alignment: Qt.AlignHCenter
      }
      Text {
        text: L10n.t("basket.empty")
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(15)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
      }
      Item { Layout.fillHeight: true }
    }

    ListView {
      id: rows
      objectName: "rows"
      visible: BasketStore.count > 0
      Layout.fillWidth: true
      Layout.fillHeight: true
      clip: true
      model: BasketStore.items
      spacing: 6
      topMargin: 16
      bottomMargin: 16
      boundsBehavior: Flickable.StopAtBounds
      ScrollBar.vertical: ScrollBar {}

      delegate: RowLayout {
        required property var modelData
        objectName: "basketRow"
        x: 16
        width: rows.width - 32
        spacing: 10
        Text {
          text: modelData.bytesHuman
          color: DesignTokens.teal
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(20)
          horizontalAlignment: Text.AlignRight
          // Wide enough for "999.99 MB" at this size, so no figure runs out of
          // its column.
          Layout.preferredWidth: Math.max(84, DesignTokens.scaled(104))
        }
        PathText {
          path: modelData.path
          Layout.fillWidth: true
        }
        SymbolButton {
          objectName: "revealButton"
          symbol: "magnifyingglass.circle"
          symbolSize: DesignTokens.scaled(18)
          help: L10n.t("gui.reveal_in_finder")
          onClicked: Reveal.revealInFinder(modelData.path)
        }
        SymbolButton {
          objectName: "removeButton"
          symbol: "minus.circle"
          symbolSize: DesignTokens.scaled(18)
          help: L10n.t("basket.remove")
          onClicked: BasketStore.remove(modelData.path)
        }
      }
    }

    Rectangle {
      visible: BasketStore.count > 0
      color: DesignTokens.quaternary
      implicitHeight: 1
      Layout.fillWidth: true
    }

    RowLayout {
      objectName: "footer"
      visible: BasketStore.count > 0
      Layout.fillWidth: true
      Layout.margins: 12
      Text {
        objectName: "count"
        text: BasketStore.count + " " + L10n.t("basket.items_unit")
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(15)
      }
      Item { Layout.fillWidth: true }
      Button {
        id: cleanButton
        objectName: "cleanButton"
        focusPolicy: Qt.NoFocus
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(15)
        font.weight: Font.DemiBold
        background: Rectangle {
          radius: 7
          color: cleanButton.down ? Qt.darker(DesignTokens.red, 1.2) : DesignTokens.red
        }
        contentItem: RowLayout {
          spacing: 6
          Symbol { name: "trash"; size: DesignTokens.scaled(15); color: "white" }
          Text { text: L10n.t("basket.clean"); color: "white"; font: cleanButton.font }
        }
        onClicked: confirm.open()
      }
    }
  }

  ConfirmDialog {
    id: confirm
    objectName: "confirmDialog"
    onConfirmed: sheet.clean()
  }
}
