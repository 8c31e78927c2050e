import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tessarine

// Above every screen: the status line, the folder-scan button and the
// collector with its count.
Rectangle {
  id: toolbar

  signal folderChosen(url folder)
  signal basketOpened()

  // Inside a sandbox the desktop portal's chooser grants the folder; outside
  // one the app's own lists folders in the order file managers do.
  function chooseFolder() {
    if (SandboxAuthStore.isSandboxed) {
      folderDialog.active = true
      folderDialog.item.open()
    } else {
      chooserSheet.open()
    }
  }

  SheetPopup {
    id: chooserSheet
    objectName: "chooserSheet"
    view: Component {
      FolderChooserView {
        onChosen: (path) => toolbar.folderChosen("file://" + encodeURI(path))
      }
    }
  }

  Shortcut {
    sequences: [StandardKey.Open]
    onActivated: toolbar.chooseFolder()
  }

  implicitHeight: 44
  color: DesignTokens.toolbarBackground

  Rectangle {
    anchors.bottom: parent.bottom
    width: parent.width
    height: 1
    color: DesignTokens.hairline
  }

  RowLayout {
    anchors.fill: parent
    anchors.leftMargin: DesignTokens.space3XL
    anchors.rightMargin: DesignTokens.spaceXL
    spacing: DesignTokens.spaceM

    StatusLine {
      objectName: "statusLine"
      Layout.fillWidth: true
    }

    SymbolButton {
      objectName: "folderScanButton"
      implicitWidth: 34
      implicitHeight: 30
      symbol: "folder.badge.gearshape"
      symbolSize: 20
      help: L10n.t("gui.scan_folder")
      onClicked: toolbar.chooseFolder()
    }

    Item {
      implicitWidth: 34
      implicitHeight: 30
      SymbolButton {
        objectName: "basketButton"
        anchors.fill: parent
        symbol: BasketStore.count > 0 ? "basket.fill" : "basket"
        symbolSize: 20
        help: L10n.t("basket.title")
        onClicked: toolbar.basketOpened()
      }
      Rectangle {
        objectName: "basketBadge"
        visible: BasketStore.count > 0
        anchors.right: parent.right
        anchors.top: parent.top
        width: Math.max(height, badgeText.implicitWidth + 6)
        height: badgeText.implicitHeight + 6
        radius: height / 2
        color: DesignTokens.red
        AppText {
          id: badgeText
          anchors.centerIn: parent
          text: BasketStore.count
          color: DesignTokens.onAccent
          role: "badge"
        }
      }
    }
  }

  // The chooser is made on first use; building it costs startup time.
  Loader {
    id: folderDialog
    active: false
    sourceComponent: FolderDialog {
      title: L10n.t("gui.scan_folder")
      acceptLabel: L10n.t("gui.scan_folder")
      currentFolder: SandboxAuthStore.homeFolder
      onAccepted: toolbar.folderChosen(selectedFolder)
    }
  }

}
