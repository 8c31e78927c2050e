import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The overview tab: the folder-access card while a sandboxed app has no
// folder, the progress ring while no report exists, and otherwise one page
// of the report: what can be taken back, the volume, the types, the junk,
// the largest files and the biggest folders. A type bar opens that type's
// detail sheet here; a junk row is handed on through `junkPicked`.
Item {
  id: view

  property var report: ReportStore.report
  property bool needsAccess: SandboxAuthStore.isSandboxed && !SandboxAuthStore.isAuthorized
  readonly property bool hasReport: report !== undefined && report !== null
  readonly property Item page: pageLoader.item
  readonly property alias typeSheet: typeSheet
  signal junkPicked(var item)

  function openType(slice) {
    typeSheet.viewProperties = {
      slice: slice,
      measuredTotal: OverviewFigures.totalBytes(view.report.types)
    }
    typeSheet.open()
  }

  // Made only when needed: it carries a folder chooser.
  Loader {
    objectName: "hiddenSpace"
    anchors.fill: parent
    active: view.needsAccess
    sourceComponent: HiddenSpaceCard {}
  }

  ScanProgressView {
    objectName: "progressView"
    anchors.fill: parent
    visible: !view.needsAccess && !view.hasReport
  }

  Loader {
    id: pageLoader
    anchors.fill: parent
    active: !view.needsAccess && view.hasReport
    sourceComponent: pageComponent
  }

  Component {
    id: pageComponent

    Rectangle {
      objectName: "overviewPage"
      color: DesignTokens.bgBottom

      ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        ReadableWidth {
          width: scroller.availableWidth
          implicitHeight: column.implicitHeight + 40

          ColumnLayout {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: DesignTokens.spacePage

            PitchBanner {
              objectName: "pitchBanner"
              elapsedMs: view.report.elapsedMs
              Layout.fillWidth: true
            }
            HeroCard {
              objectName: "heroCard"
              report: view.report
              Layout.fillWidth: true
            }
            VolumeCard {
              objectName: "volumeCard"
              report: view.report
              Layout.fillWidth: true
            }
            RowLayout {
              spacing: DesignTokens.space3XL
              Layout.fillWidth: true
              TypesCard {
                objectName: "typesCard"
                types: view.report.types
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                onPicked: (slice) => view.openType(slice)
              }
              JunkSummaryCard {
                objectName: "junkCard"
                aiJunk: view.report.aiJunk
                Layout.preferredWidth: 330
                Layout.alignment: Qt.AlignTop
                onPicked: (item) => view.junkPicked(item)
              }
            }
            TopFilesCard {
              objectName: "topCard"
              files: view.report.top
              Layout.fillWidth: true
            }
            HoardsCard {
              objectName: "hoardsCard"
              hoards: view.report.hoards
              Layout.fillWidth: true
            }
          }
        }
      }
    }
  }

  SheetPopup {
    id: typeSheet
    view: Component { TypeDetailSheet {} }
  }
}
