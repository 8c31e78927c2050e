import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// How much space can be taken back at once, how long the scan took, and the
// way to the junk tab; below, what has been freed so far.
Card {
  id: card

  property var report
  readonly property real reclaimable: report && report.reclaimableBytes !== undefined ? report.reclaimableBytes : 0
  readonly property string freedLine: OverviewFigures.freedLine(report)

  spacing: 6

  RowLayout {
    Layout.fillWidth: true
    Text {
      text: L10n.t("hero.reclaimable")
      color: DesignTokens.primary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(21)
      font.weight: Font.DemiBold
      elide: Text.ElideRight
      Layout.fillWidth: true
    }
    Row {
      spacing: 4
      Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "bolt.fill"
        size: DesignTokens.scaled(20)
        color: DesignTokens.orange
      }
      Text {
        objectName: "heroElapsed"
        anchors.verticalCenter: parent.verticalCenter
        text: ReportFormat.elapsedSeconds(card.report)
        color: DesignTokens.orange
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(20)
        font.bold: true
      }
      HoverHandler { id: elapsedHover }
      ToolTip.visible: elapsedHover.hovered
      ToolTip.delay: 500
      ToolTip.text: L10n.t("hero.scan_done")
    }
  }

  RowLayout {
    spacing: 10
    Layout.fillWidth: true
    Text {
      objectName: "reclaimable"
      text: ReportFormat.gigabytes(card.reclaimable)
      color: DesignTokens.teal
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(44)
      font.weight: Font.Black
      Layout.alignment: Qt.AlignBaseline
    }
    Text {
      objectName: "photoLine"
      text: OverviewFigures.photoLine(card.reclaimable, LocaleStore.lang, L10n.t("hero.photos_equiv"))
      visible: text !== ""
      color: DesignTokens.secondary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(20)
      elide: Text.ElideRight
      Layout.fillWidth: true
      Layout.alignment: Qt.AlignBaseline
    }
  }

  RowLayout {
    spacing: 12
    Layout.fillWidth: true
    Text {
      text: L10n.t("hero.reclaimable_note")
      color: DesignTokens.tertiary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(15)
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
    Item {
      objectName: "goClean"
      implicitWidth: goRow.implicitWidth
      implicitHeight: goRow.implicitHeight
      Accessible.role: Accessible.Button
      Accessible.name: goText.text
      Row {
        id: goRow
        spacing: 6
        opacity: goArea.containsMouse ? 0.8 : 1
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "arrow.right.circle.fill"
          size: DesignTokens.scaled(20)
          color: DesignTokens.teal
        }
        Text {
          id: goText
          anchors.verticalCenter: parent.verticalCenter
          text: L10n.t("hero.go_clean")
          color: DesignTokens.teal
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(20)
          font.bold: true
        }
      }
      MouseArea {
        id: goArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: Navigation.show("aiJunk")
      }
    }
  }

  Rectangle {
    visible: card.freedLine !== ""
    color: DesignTokens.quaternary
    implicitHeight: 1
    Layout.fillWidth: true
  }
  Row {
    objectName: "freedLine"
    visible: card.freedLine !== ""
    spacing: 6
    Layout.fillWidth: true
    Symbol {
      anchors.verticalCenter: parent.verticalCenter
      name: "chart.line.uptrend.xyaxis"
      size: DesignTokens.scaled(20)
      color: DesignTokens.green
    }
    Text {
      anchors.verticalCenter: parent.verticalCenter
      text: card.freedLine
      color: DesignTokens.green
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(20)
    }
  }
}
