import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The collector sheet: what the user gathered while browsing, with its
// total, and one confirmed step that moves it all to the Trash.
SheetChrome {
  id: sheet

  title: L10n.t("basket.title")
  symbol: "basket.fill"
  symbolColor: DesignTokens.primary
  figure: BasketStore.totalHuman
  compact: true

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
    spacing: 0

    ColumnLayout {
      objectName: "emptyState"
      visible: BasketStore.count === 0
      Layout.fillWidth: true
      Layout.fillHeight: true
      spacing: DesignTokens.spaceL
      Item { Layout.fillHeight: true }
      Symbol {
        name: "basket"
        size: DesignTokens.scaled(40)
        color: DesignTokens.quaternary
        Layout.alignment: Qt.AlignHCenter
      }
      AppText {
        text: L10n.t("basket.empty")
        color: DesignTokens.secondary
        role: "footnote"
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
      spacing: DesignTokens.spaceS
      topMargin: DesignTokens.space3XL
      bottomMargin: DesignTokens.space3XL
      boundsBehavior: Flickable.StopAtBounds
      ScrollBar.vertical: ScrollBar {}

      delegate: RowLayout {
        required property var modelData
        objectName: "basketRow"
        x: 16
        width: rows.width - 32
        spacing: DesignTokens.spaceL
        AppText {
          text: modelData.bytesHuman
          color: DesignTokens.teal
          role: "body"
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
          help: L10n.t("desktop.reveal")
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
      Layout.margins: DesignTokens.spaceXL
      AppText {
        objectName: "count"
        text: BasketStore.count + " " + L10n.t("basket.items_unit")
        color: DesignTokens.secondary
        role: "footnote"
      }
      Item { Layout.fillWidth: true }
      Button {
        id: cleanButton
        objectName: "cleanButton"
        focusPolicy: Qt.NoFocus
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.textSize("footnote")
        font.weight: Font.DemiBold
        background: Rectangle {
          radius: DesignTokens.radiusS
          color: cleanButton.down ? Qt.darker(DesignTokens.red, 1.2) : DesignTokens.red
        }
        contentItem: RowLayout {
          spacing: DesignTokens.spaceS
          Symbol { name: "trash"; size: DesignTokens.scaled(15); color: DesignTokens.onAccent }
          Text { text: L10n.t("basket.clean"); color: DesignTokens.onAccent; font: cleanButton.font }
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
