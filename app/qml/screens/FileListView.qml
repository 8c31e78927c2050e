import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The largest files ("top") or the large files left untouched for months
// ("forgotten") of the report, as cards: select one, preview it with Space,
// reveal it, collect it, or move it to the Trash after a confirmation.
// Cards are made only for the rows in view, however long the list. A focus
// scope: giving it the focus hands it to the list, which takes Space.
FocusScope {
  id: screen

  property string kind: "top"
  // The report shown; the store's by default.
  property var report: ReportStore.report

  readonly property var files: {
    if (!report) return []
    const list = kind === "forgotten" ? report.forgotten : report.top
    return list ? list : []
  }
  readonly property real maxBytes: files.length > 0 ? files[0].bytes : 1
  // At most one path; empty when nothing is selected.
  property string selectedPath: ""
  // How the last move to the Trash went: {ok, text}.
  property var notice: ({ ok: false, text: "" })
  readonly property string freedMessage: notice.text
  // The file in the preview sheet, or empty.
  property string previewPath: ""

  function preview(path) {
    previewPath = path
    previewSheet.viewProperties = { path: path }
    previewSheet.open()
  }

  function askDelete(path) {
    selectedPath = path
    confirm.open()
  }

  // Moves paths to the Trash and calls back with the result or null; the
  // store's by default.
  property var trashAction: function(paths, done) { ReportStore.trash(paths, done) }

  // The selection is let go at once; the list itself changes when the store
  // publishes the report that follows the cleanup.
  function runDelete() {
    if (selectedPath === "") return
    const paths = [selectedPath]
    selectedPath = ""
    trashAction(paths, function(result) {
      // The answer can arrive after the screen is gone (another tab).
      if (screen) screen.notice = ReportFormat.cleanupNotice(result)
    })
  }

  Rectangle {
    anchors.fill: parent
    color: DesignTokens.bgBottom
  }

  ColumnLayout {
    anchors.fill: parent
    spacing: 0

    ListView {
      id: list
      objectName: "fileList"
      Layout.fillWidth: true
      Layout.fillHeight: true
      clip: true
      focus: true
      model: screen.files
      spacing: DesignTokens.spaceM
      topMargin: DesignTokens.space3XL
      bottomMargin: DesignTokens.space3XL
      boundsBehavior: Flickable.StopAtBounds
      ScrollBar.vertical: ScrollBar {}

      delegate: Item {
        required property var modelData
        width: list.width
        implicitHeight: card.implicitHeight

        FileRowCard {
          id: card
          objectName: "fileCard"
          width: Math.min(parent.width - 32, 1180)
          anchors.horizontalCenter: parent.horizontalCenter
          file: parent.modelData
          maxBytes: screen.maxBytes
          selected: screen.selectedPath === card.path
          // Reading count ties the binding to every change of the basket.
          inBasket: BasketStore.count >= 0 && BasketStore.contains(card.path)
          onSelectRequested: {
            screen.selectedPath = card.path
            list.forceActiveFocus()
          }
          onPreviewRequested: screen.preview(card.path)
          onBasketRequested: BasketStore.add({ path: file.path, bytes: file.bytes, bytesHuman: file.bytesHuman })
          onDeleteRequested: screen.askDelete(card.path)
        }
      }

      Keys.onSpacePressed: (event) => {
        if (screen.selectedPath === "") {
          event.accepted = false
          return
        }
        screen.preview(screen.selectedPath)
      }

      ColumnLayout {
        objectName: "emptyState"
        visible: screen.files.length === 0
        anchors.top: parent.top
        anchors.topMargin: 120
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 520)
        spacing: DesignTokens.spaceL
        Symbol {
          name: screen.kind === "forgotten" ? "clock.arrow.circlepath" : "doc.badge.clock"
          size: 42
          color: DesignTokens.quaternary
          Layout.alignment: Qt.AlignHCenter
        }
        AppText {
          // Before a scan the list promises what comes; after one, an
          // empty list says why.
          text: L10n.t(screen.kind === "forgotten" ? "empty.forgotten"
                       : screen.report ? "desktop.empty.top_scanned" : "empty.top")
          color: DesignTokens.secondary
          role: "subheadline"
          horizontalAlignment: Text.AlignHCenter
          wrapMode: Text.Wrap
          Layout.fillWidth: true
        }
      }
    }

    // The action bar.
    Rectangle {
      Layout.fillWidth: true
      implicitHeight: bar.implicitHeight + 20
      color: DesignTokens.well
      Rectangle { width: parent.width; height: 1; color: DesignTokens.quaternary }

      RowLayout {
        id: bar
        anchors.fill: parent
        anchors.margins: DesignTokens.spaceL
        spacing: DesignTokens.spaceL

        CleanupNotice {
          objectName: "freedLabel"
          notice: screen.notice
          Layout.fillWidth: true
        }
        Button {
          id: deleteButton
          objectName: "deleteButton"
          enabled: screen.selectedPath !== ""
          focusPolicy: Qt.NoFocus
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.textSize("caption")
          background: Rectangle {
            radius: DesignTokens.radiusS
            opacity: deleteButton.enabled ? 1 : 0.4
            color: DesignTokens.tinted(DesignTokens.red, deleteButton.down ? 0.3 : 0.16)
            border.color: DesignTokens.tinted(DesignTokens.red, 0.55)
          }
          contentItem: RowLayout {
            spacing: DesignTokens.spaceS
            opacity: deleteButton.enabled ? 1 : 0.4
            Symbol { name: "trash"; size: DesignTokens.scaled(14); color: DesignTokens.red }
            Text {
              text: L10n.t("gui.delete")
              color: DesignTokens.red
              font: deleteButton.font
            }
          }
          onClicked: confirm.open()
        }
      }
    }
  }

  ConfirmDialog {
    id: confirm
    objectName: "confirmDialog"
    onConfirmed: screen.runDelete()
    onClosed: list.forceActiveFocus()
  }

  SheetPopup {
    id: previewSheet
    objectName: "previewSheet"
    view: PreviewSheet {}
    onClosed: {
      screen.previewPath = ""
      list.forceActiveFocus()
    }
  }
}
