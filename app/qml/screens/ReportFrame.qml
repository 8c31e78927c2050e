import QtQuick
import Tessarine

// What a tab shows: the folder-access card while a sandboxed app has no
// folder, the progress ring while no report exists, and otherwise the tab's
// screen, named by the navigation table. A tab whose screen measures on its
// own (the special check) needs no report. A screen is made the first time
// its tab is shown and then kept, so a list keeps its selection and its
// freed message across visits.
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

  function standsAlone(tab) {
    const row = Navigation.tabs.find(t => t.name === tab)
    return row !== undefined && !row.needsReport
  }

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
      id: screenLoader
      required property var modelData
      objectName: "screen-" + modelData.name
      anchors.fill: parent
      visible: modelData.name === frame.tab && !frame.needsAccess
               && (ReportStore.hasReport || !modelData.needsReport)
      active: false
      readonly property bool showsRecord: item !== null && item.hasReport === true
      onVisibleChanged: if (visible) active = true
      Component.onCompleted: if (visible) active = true
      // The tab's screen, a file beside this one.
      source: modelData.screen

      // A screen that lists junk (the overview) opens one category in full.
      Connections {
        target: screenLoader.item
        ignoreUnknownSignals: true
        function onJunkPicked(picked) { frame.showJunk(picked) }
      }
    }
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
