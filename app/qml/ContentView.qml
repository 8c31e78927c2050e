import QtQuick
import Tessarine

// The root of the window's content: the first-run screen until the user
// approves scanning, then the main layout. Runs the launch sequence once per
// build of the content.
Item {
  id: content
  objectName: "content"

  property string tab: "overview"
  property url scanFolderUrl
  property bool showBasket: false

  Loader {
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
      onTabPicked: (name) => content.tab = name
      onFolderChosen: (url) => content.scanFolderUrl = url
      onBasketOpened: content.showBasket = true
    }
  }

  Connections {
    target: ReportStore
    function onRequestedTabChanged() { content.applyRequestedTab() }
  }

  function applyRequestedTab() {
    if (ReportStore.requestedTab === "")
      return
    content.tab = ReportStore.requestedTab
    ReportStore.requestedTab = ""
  }

  Component.onCompleted: {
    SandboxAuthStore.restoreAtLaunch()
    applyRequestedTab()
    if (!ScanApproval.approved)
      return
    if (SandboxAuthStore.isSandboxed && !SandboxAuthStore.isAuthorized)
      return
    ReportStore.loadCachedThenRefresh()
  }
}
