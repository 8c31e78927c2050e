import QtQuick
import Tessarine

// Under the orb: the running step while a refresh runs, else how long the
// shown report took.
Item {
  implicitHeight: Math.max(step.implicitHeight, elapsed.implicitHeight)

  AppText {
    id: step
    anchors.fill: parent
    visible: ReportStore.isRefreshing && ReportStore.hasReport
    text: ReportStore.progressMsg
    color: DesignTokens.brandQuaternary
    horizontalAlignment: Text.AlignHCenter
    elide: Text.ElideMiddle
    maximumLineCount: 1
    role: "caption3"
    fixedSize: true
  }

  Row {
    id: elapsed
    anchors.horizontalCenter: parent.horizontalCenter
    visible: !step.visible && ReportStore.hasReport
    spacing: DesignTokens.spaceXS
    Symbol {
      name: "bolt.fill"
      size: 12
      bold: true
      color: DesignTokens.orange
    }
    AppText {
      text: ReportFormat.elapsedSeconds(ReportStore.hasReport ? { elapsedMs: ReportStore.report.elapsedMs } : null)
      color: DesignTokens.orange
      role: "caption3"
      fixedSize: true
      weight: Font.Bold
    }
  }
}
