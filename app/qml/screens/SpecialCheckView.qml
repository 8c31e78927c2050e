import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The special check tab: a receipt of what a background capture pipeline
// spent of the user's paid quota in a chosen window, per checked app, with
// the verdict on whether its own usage ledger shows it. It only reads; the
// engine measures.
Item {
  id: view

  readonly property alias store: store
  readonly property var report: store.report
  readonly property bool hasReport: report !== undefined && report !== null

  // "59 min" from 3599 s: whole minutes, no separators. Without a saved
  // baseline there is no window to describe, only that.
  function windowLine(w) {
    if (w.baselineMissing === true) return L10n.t("spc.baseline.missing")
    return w.sinceLabel + " → " + w.untilLabel + "   ·   " + Math.floor(w.elapsedSecs / 60) + " min"
           + "   ·   " + L10n.t("spc.window.shared")
  }

  SpecialCheckStore { id: store }

  Component.onCompleted: if (!view.hasReport) store.load()

  Rectangle {
    anchors.fill: parent
    color: DesignTokens.bgBottom

    ScrollView {
      id: scroller
      objectName: "scroller"
      anchors.fill: parent
      contentWidth: availableWidth

      ReadableWidth {
        width: scroller.availableWidth
        implicitHeight: page.implicitHeight + 44

        ColumnLayout {
          id: page
          objectName: "page"
          x: 22
          y: 22
          width: parent.width - 44
          spacing: DesignTokens.space4XL

          ColumnLayout {
            objectName: "header"
            spacing: DesignTokens.spaceL
            Layout.fillWidth: true

            AppText {
              text: L10n.t("spc.title")
              role: "title"
              wrapMode: Text.WordWrap
              Layout.fillWidth: true
            }
            AppText {
              text: L10n.t("spc.subtitle")
              color: DesignTokens.secondary
              role: "callout"
              wrapMode: Text.WordWrap
              Layout.fillWidth: true
            }

            // Wraps to a second line when the window is narrow.
            Flow {
              objectName: "controls"
              spacing: DesignTokens.spaceL
              Layout.fillWidth: true

              SegmentedPicker {
                objectName: "modePicker"
                // As wide as the design's, or wider where a language's
                // titles need it.
                width: Math.min(Math.max(330, implicitWidth), page.width)
                current: store.mode
                segments: [
                  { value: "lastHour", title: L10n.t("gui.spc.mode.last_hour") },
                  { value: "today", title: L10n.t("gui.spc.mode.today") },
                  { value: "baseline", title: L10n.t("gui.spc.mode.baseline") }
                ]
                onPicked: (value) => {
                  store.mode = value
                  store.load()
                }
              }
              ActionButton {
                objectName: "resetButton"
                text: L10n.t("gui.spc.reset_baseline")
                enabled: !store.isLoading
                onClicked: store.resetBaseline()
              }
              ActionButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                text: L10n.t("gui.spc.refresh")
                enabled: !store.isLoading
                onClicked: store.load()
              }
              BusyIndicator {
                objectName: "smallBusy"
                visible: store.isLoading
                running: visible
                width: 28
                height: 28
              }
            }

            // A later run that failed (an engine that timed out, say): the
            // report above it is the last one measured.
            AppText {
              objectName: "refreshError"
              visible: view.hasReport && store.errorMessage !== ""
              text: visible ? store.errorMessage : ""
              color: DesignTokens.red
              role: "caption"
              wrapMode: Text.WordWrap
              Layout.fillWidth: true
            }

            AppText {
              objectName: "windowLine"
              visible: view.hasReport
              text: view.hasReport ? view.windowLine(view.report.window) : ""
              // The missing baseline is what the user has to act on.
              color: view.hasReport && view.report.window.baselineMissing === true ? DesignTokens.secondary
                                                                                   : DesignTokens.tertiary
              role: "caption"
              wrapMode: Text.WordWrap
              Layout.fillWidth: true
            }
          }

          Repeater {
            model: view.hasReport ? view.report.tools : []
            delegate: ToolCard {
              required property var modelData
              objectName: "toolCard"
              tool: modelData
              window: view.report.window
              Layout.fillWidth: true
            }
          }

          RowLayout {
            objectName: "footer"
            visible: view.hasReport
            spacing: DesignTokens.spaceS
            Layout.fillWidth: true
            Symbol {
              name: "lock.shield"
              size: DesignTokens.scaled(15)
              color: DesignTokens.secondary
              Layout.alignment: Qt.AlignTop
            }
            AppText {
              text: view.hasReport ? L10n.t(view.report.readOnlyNoteKey) : ""
              color: DesignTokens.secondary
              role: "footnote"
              wrapMode: Text.WordWrap
              Layout.fillWidth: true
            }
          }

          BusyIndicator {
            objectName: "loadingView"
            visible: !view.hasReport && store.isLoading
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 60
            Layout.bottomMargin: 60
          }

          AppText {
            objectName: "errorView"
            visible: !view.hasReport && !store.isLoading && store.errorMessage !== ""
            // The engine's own message is the last line of what it wrote.
            text: ReportFormat.lastLine(store.errorMessage)
            color: DesignTokens.secondary
            role: "subheadline"
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
          }
        }
      }
    }
  }
}
