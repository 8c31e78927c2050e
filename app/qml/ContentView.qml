import QtQuick
import Tessarine

// The root of the window's content: the first-run screen until the user
// approves scanning, then the main layout. Runs the launch sequence once per
// build of the content.
Item {
  id: content
  objectName: "content"

  // The tab on screen: Navigation's, set by the window.
  property string tab: "overview"
  property url scanFolderUrl
  property bool showBasket: false
  // The chosen tab shows what it is for (never on the first-run screen).
  readonly property bool screenShown: layoutLoader.item !== null && layoutLoader.item.screenShown === true

  Loader {
    id: layoutLoader
    anchors.fill: parent
    sourceComponent: ScanApproval.approved ? mainLayout : onboarding
  }

  Component {
    id: onboarding
    Onboarding {}
  }

  Component {
    id: mainLayout
    MainLayout {
      tab: content.tab
      onTabPicked: (name) => Navigation.show(name)
      onFolderChosen: (url) => content.scanFolderUrl = url
      onBasketOpened: content.showBasket = true
    }
  }

  Connections {
    target: ReportStore
    // Every cleanup that freed space gets a victory sheet of its own.
    function onVictoryChanged() {
      if (!ReportStore.victory)
        return
      victorySheet.close()
      victorySheet.viewProperties = { data: ReportStore.victory }
      victorySheet.open()
    }
  }

  // The sheets the toolbar and the store open over the window.
  SheetPopup {
    id: basketSheet
    objectName: "basketSheet"
    view: Component { BasketView {} }
    onClosed: content.showBasket = false
  }
  onShowBasketChanged: if (showBasket) basketSheet.open()

  SheetPopup {
    id: folderSheet
    objectName: "folderSheet"
    view: Component { FolderScanView {} }
    onClosed: content.scanFolderUrl = ""
  }
  onScanFolderUrlChanged: {
    if (scanFolderUrl.toString() === "")
      return
    folderSheet.viewProperties = { folder: scanFolderUrl }
    folderSheet.open()
  }

  SheetPopup {
    id: victorySheet
    objectName: "victorySheet"
    view: Component { VictoryView { objectName: "victorySheetView" } }
    // Closing clears the victory it showed, not a newer one that replaces it.
    onClosed: {
      const shown = viewProperties.data
      if (ReportStore.victory && shown && ReportStore.victory.id === shown.id)
        ReportStore.victory = undefined
    }
  }

  Component.onCompleted: {
    SandboxAuthStore.restoreAtLaunch()
    if (!ScanApproval.approved)
      return
    if (SandboxAuthStore.isSandboxed && !SandboxAuthStore.isAuthorized)
      return
    ReportStore.loadCachedThenRefresh()
  }
}
