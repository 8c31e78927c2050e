import QtQuick
import Tessarine

// What a tab shows: the folder-access card while a sandboxed app has no
// folder, the progress ring while no report exists, and otherwise the tab's
// screen. The special check measures on its own and needs no report. A screen is made the first time its tab is shown and then kept, so
// a list keeps its selection and its freed message across visits.
Item {
  id: frame

  property string tab: "overview"
  readonly property bool needsAccess: SandboxAuthStore.isSandboxed && !SandboxAuthStore.isAuthorized

  // Made only when needed: it carries a folder chooser, and outside a
  // sandbox it is never shown.
  Loader {
    anchors.fill: parent
    active: frame.needsAccess
    sourceComponent: HiddenSpaceCard {}
  }

  ScanProgressView {
    objectName: "progressView"
    anchors.fill: parent
    visible: !frame.needsAccess && !ReportStore.hasReport && !frame.standsAlone(frame.tab)
  }

  function standsAlone(tab) { return tab === "specialCheck" }

  // What the tab is for is on screen: the report, or for a tab that stands
  // alone, its own record. A screenshot waits for it.
  readonly property bool shown: {
    if (!standsAlone(tab))
      return ReportStore.hasReport
    for (let i = 0; i < screens.count; ++i) {
      const loader = screens.itemAt(i)
      if (loader && loader.modelData.name === tab)
        return loader.showsRecord
    }
    return false
  }

  Repeater {
    id: screens
    model: Navigation.tabs

    delegate: Loader {
      required property var modelData
      objectName: "screen-" + modelData.name
      anchors.fill: parent
      visible: modelData.name === frame.tab && !frame.needsAccess
               && (ReportStore.hasReport || frame.standsAlone(modelData.name))
      active: false
      readonly property bool showsRecord: item !== null && item.hasReport === true
      onVisibleChanged: if (visible) active = true
      Component.onCompleted: if (visible) active = true
      sourceComponent: {
        switch (modelData.name) {
        case "overview": return overview
        case "top": return topFiles
        case "forgotten": return forgottenFiles
        case "aiJunk": return junk
        case "specialCheck": return specialCheck
        default: return null
        }
      }
    }
  }

  Component {
    id: overview
    OverviewView { onJunkPicked: (item) => frame.showJunk(item) }
  }
  Component {
    id: topFiles
    FileListView { kind: "top" }
  }
  Component {
    id: forgottenFiles
    FileListView { kind: "forgotten" }
  }
  Component {
    id: junk
    JunkView {}
  }
  Component {
    id: specialCheck
    SpecialCheckView {}
  }

  // The overview's junk rows open one category in full.
  SheetPopup {
    id: junkSheet
    view: Component { JunkDetailSheet {} }
  }
  function showJunk(item) {
    junkSheet.viewProperties = { item: item }
    junkSheet.open()
  }
}
