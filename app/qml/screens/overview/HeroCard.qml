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
  readonly property string freedLine: OverviewFigures.freedLine(report ? { freedTotalBytes: report.freedTotalBytes,
                                                                            freedTotalHuman: report.freedTotalHuman } : null)

  spacing: DesignTokens.spaceS

  RowLayout {
    Layout.fillWidth: true
    AppText {
      text: L10n.t("hero.reclaimable")
      role: "headline"
      elide: Text.ElideRight
      Layout.fillWidth: true
    }
    Row {
      spacing: DesignTokens.spaceXS
      Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "bolt.fill"
        size: DesignTokens.scaled(20)
        color: DesignTokens.orange
      }
      AppText {
        objectName: "heroElapsed"
        anchors.verticalCenter: parent.verticalCenter
        text: ReportFormat.elapsedSeconds(card.report ? { elapsedMs: card.report.elapsedMs } : null)
        color: DesignTokens.orange
        role: "body"
        weight: Font.Bold
      }
      HoverHandler { id: elapsedHover }
      ToolTip.visible: elapsedHover.hovered
      ToolTip.delay: 500
      ToolTip.text: L10n.t("hero.scan_done")
    }
  }

  RowLayout {
    spacing: DesignTokens.spaceL
    Layout.fillWidth: true
    AppText {
      objectName: "reclaimable"
      text: ReportFormat.gigabytes(card.reclaimable)
      color: DesignTokens.teal
      role: "display"
      Layout.alignment: Qt.AlignBaseline
    }
    AppText {
      objectName: "photoLine"
      text: OverviewFigures.photoLine(card.reclaimable, LocaleStore.lang, L10n.t("hero.photos_equiv"))
      visible: text !== ""
      color: DesignTokens.secondary
      role: "body"
      elide: Text.ElideRight
      Layout.fillWidth: true
      Layout.alignment: Qt.AlignBaseline
    }
  }

  RowLayout {
    spacing: DesignTokens.spaceXL
    Layout.fillWidth: true
    AppText {
      text: L10n.t("hero.reclaimable_note")
      color: DesignTokens.tertiary
      role: "footnote"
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
        spacing: DesignTokens.spaceS
        opacity: goArea.containsMouse ? 0.8 : 1
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "arrow.right.circle.fill"
          size: DesignTokens.scaled(20)
          color: DesignTokens.teal
        }
        AppText {
          id: goText
          anchors.verticalCenter: parent.verticalCenter
          text: L10n.t("hero.go_clean")
          color: DesignTokens.teal
          role: "body"
          weight: Font.Bold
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
    spacing: DesignTokens.spaceS
    Layout.fillWidth: true
    Symbol {
      anchors.verticalCenter: parent.verticalCenter
      name: "chart.line.uptrend.xyaxis"
      size: DesignTokens.scaled(20)
      color: DesignTokens.green
    }
    AppText {
      anchors.verticalCenter: parent.verticalCenter
      text: card.freedLine
      color: DesignTokens.green
      role: "body"
    }
  }
}
