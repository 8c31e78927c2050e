import QtQuick
import Tessarine

// Under the orb: the running step while a refresh runs, else how long the
// shown report took.
Item {
  implicitHeight: Math.max(step.implicitHeight, elapsed.implicitHeight)

  Text {
    id: step
    anchors.fill: parent
    visible: ReportStore.isRefreshing && ReportStore.hasReport
    text: ReportStore.progressMsg
    color: Qt.rgba(1, 1, 1, 0.55)
    horizontalAlignment: Text.AlignHCenter
    elide: Text.ElideMiddle
    maximumLineCount: 1
    font.family: DesignTokens.fontFamily
    font.pixelSize: 11
  }

  Row {
    id: elapsed
    anchors.horizontalCenter: parent.horizontalCenter
    visible: !step.visible && ReportStore.hasReport
    spacing: 4
    Symbol {
      name: "bolt.fill"
      size: 12
      bold: true
      color: DesignTokens.orange
    }
    Text {
      text: ReportFormat.elapsedSeconds(ReportStore.report)
      color: DesignTokens.orange
      font.family: DesignTokens.fontFamily
      font.pixelSize: 12
      font.bold: true
    }
  }
}
