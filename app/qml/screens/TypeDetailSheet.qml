import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// One file type in detail: its size, count and share of the measured space,
// and its largest files, asked of the engine each time the sheet opens. Any
// failure there shows as no files.
SheetChrome {
  id: sheet

  property var slice
  property real measuredTotal: 0
  readonly property bool loading: !query.finished
  readonly property var files: query.finished && query.errorMessage === "" && Array.isArray(query.result)
                               ? query.result : []

  title: slice ? slice.label : ""
  subtitle: slice ? OverviewFigures.typeSubtitle(slice, measuredTotal) : ""

  // Started once the sheet has its slice: a popup sets it just after making
  // the sheet.
  function load() {
    query.topFiles(slice ? slice.key : "", 30, 10000000)
  }
  // Goes with the sheet, so a sheet closed at once never starts the engine.
  Timer {
    interval: 0
    running: true
    onTriggered: sheet.load()
  }

  EngineQuery { id: query }
  // What the user moves to the Trash from here or elsewhere leaves the rows.
  Connections {
    target: ReportStore
    function onPathsMoved(paths) { query.dropPaths(paths) }
  }

  ColumnLayout {
    spacing: DesignTokens.spaceS

    AppText {
      text: L10n.t("gui.detail.largest")
      role: "subheadline"
      weight: Font.DemiBold
      bottomPadding: DesignTokens.spaceXXS
      Layout.fillWidth: true
    }
    BusyIndicator {
      objectName: "loading"
      visible: sheet.loading
      running: sheet.loading
      implicitWidth: 28
      implicitHeight: 28
      Layout.topMargin: DesignTokens.spaceM
      Layout.bottomMargin: DesignTokens.spaceM
    }
    Repeater {
      model: sheet.files
      PathRow {
        required property var modelData
        objectName: "fileRow"
        path: modelData.path
        size: modelData.bytesHuman
        Layout.fillWidth: true
      }
    }
    AppText {
      objectName: "none"
      visible: !sheet.loading && sheet.files.length === 0
      text: L10n.t("gui.detail.none")
      color: DesignTokens.secondary
      role: "footnote"
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
  }
}
