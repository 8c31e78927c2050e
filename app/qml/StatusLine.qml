import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The toolbar's status: an error, the progress of a refresh over a shown
// report, or how fast and how fresh the shown report is; else nothing.
Item {
  id: status

  readonly property string state: ReportStore.errorMessage !== "" ? "error"
      : (ReportStore.isRefreshing && ReportStore.hasReport) ? "progress"
      : ReportStore.hasReport ? "report" : "none"
  readonly property string updatedAt: ReportFormat.shortTime(ReportStore.lastUpdated)
  readonly property color dim: DesignTokens.secondary
  readonly property real textSize: DesignTokens.textSize("caption3")

  implicitHeight: Math.max(24, Math.ceil(textSize * 1.7))
  implicitWidth: 500
  // Large text in a narrow window: what does not fit is cut, never drawn
  // over the toolbar's buttons.
  clip: true

  RowLayout {
    anchors.fill: parent
    spacing: DesignTokens.spaceS
    visible: status.state === "error"
    Symbol {
      name: "exclamationmark.triangle.fill"
      size: status.textSize + 2
      color: DesignTokens.orange
    }
    AppText {
      objectName: "statusError"
      Layout.fillWidth: true
      text: ReportFormat.lastLine(ReportStore.errorMessage)
      color: status.dim
      elide: Text.ElideRight
      maximumLineCount: 1
      role: "caption3"
    }
  }

  RowLayout {
    anchors.fill: parent
    spacing: DesignTokens.spaceS
    visible: status.state === "progress"
    Rectangle {
      objectName: "statusProgressBar"
      Layout.preferredWidth: 110
      implicitHeight: 5
      radius: 2.5
      color: DesignTokens.fillSelected
      Rectangle {
        width: parent.width * Math.max(0, Math.min(1, ReportStore.progressPct / 100))
        height: parent.height
        radius: parent.radius
        gradient: Gradient {
          orientation: Gradient.Horizontal
          GradientStop { position: 0; color: DesignTokens.brandA }
          GradientStop { position: 1; color: DesignTokens.brandB }
        }
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
      }
    }
    AppText {
      Layout.preferredWidth: 40
      horizontalAlignment: Text.AlignRight
      text: ReportStore.progressPct + "%"
      color: status.dim
      role: "caption3"
    }
    // The message gives way first: it is cut in the middle, while the note
    // that the report shown is the cached one always reads in full.
    AppText {
      objectName: "statusProgressMessage"
      Layout.fillWidth: true
      Layout.minimumWidth: 0
      Layout.maximumWidth: 380
      Layout.preferredWidth: implicitWidth
      text: ReportStore.progressMsg !== "" ? ReportStore.progressMsg : L10n.t("gui.scanning")
      color: status.dim
      elide: Text.ElideMiddle
      maximumLineCount: 1
      role: "caption3"
    }
    // The report on screen is still the cached one while this runs.
    AppText {
      objectName: "statusRefreshingCache"
      visible: ReportStore.isStale
      text: L10n.t("report.from_cache")
      color: status.dim
      // Whole whenever the line holds it beside the bar and the percentage.
      // (four gaps: bar, percentage, message, note and the filler after it)
      Layout.minimumWidth: Math.min(Math.ceil(implicitWidth), Math.max(0, status.width - 110 - 40 - 4 * DesignTokens.spaceS - 2))
      Layout.preferredWidth: Math.ceil(implicitWidth)
      elide: Text.ElideRight
      maximumLineCount: 1
      role: "caption3"
    }
    Item { Layout.fillWidth: true }
  }

  RowLayout {
    anchors.fill: parent
    spacing: DesignTokens.spaceS
    visible: status.state === "report"
    AppText {
      objectName: "statusElapsed"
      text: "⚡ " + ReportFormat.elapsedSeconds(ReportStore.hasReport ? { elapsedMs: ReportStore.report.elapsedMs } : null)
      color: DesignTokens.orange
      role: "caption3"
    }
    AppText {
      visible: status.updatedAt !== ""
      text: "· " + L10n.t("gui.last_updated") + " " + status.updatedAt
      color: status.dim
      role: "caption3"
      elide: Text.ElideRight
      maximumLineCount: 1
      Layout.minimumWidth: 0
      Layout.preferredWidth: Math.ceil(implicitWidth)
      Layout.fillWidth: true
      Layout.maximumWidth: Math.ceil(implicitWidth)
    }
    AppText {
      objectName: "statusFromCache"
      visible: ReportStore.isStale
      text: L10n.t("report.from_cache")
      color: status.dim
      role: "caption3"
      elide: Text.ElideRight
      maximumLineCount: 1
      Layout.minimumWidth: 0
      Layout.preferredWidth: Math.ceil(implicitWidth)
      Layout.fillWidth: true
      Layout.maximumWidth: Math.ceil(implicitWidth)
    }
    Item { Layout.fillWidth: true }
  }

  HoverHandler { id: hover }
  ToolTip.visible: hover.hovered && status.updatedAt !== ""
  ToolTip.delay: 600
  ToolTip.text: L10n.t("gui.last_updated") + " " + status.updatedAt
}
