import QtQuick
import QtQuick.Layouts
import Tessarine

// How the volume is used: a bar, used and free, the purgeable space and the
// snapshots holding it, and the warnings about what the figures leave out.
Card {
  id: card

  property var report
  readonly property var volume: report ? report.volume : ({})
  readonly property bool purgeable: OverviewFigures.showsPurgeable(volume)
  readonly property string snapshotLine: OverviewFigures.snapshotLine(volume)
  readonly property string unmeasuredLine: OverviewFigures.unmeasuredLine(report ? { unmeasuredBytes: report.unmeasuredBytes,
                                                                                 unmeasuredHuman: report.unmeasuredHuman } : null)

  component Line: AppText {
    color: DesignTokens.secondary
    role: "body"
    textFormat: Text.PlainText
  }
  component Note: AppText {
    color: DesignTokens.tertiary
    role: "footnote"
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    Layout.fillWidth: true
  }
  component Divider: Rectangle {
    color: DesignTokens.quaternary
    implicitHeight: 1
    Layout.fillWidth: true
  }

  AppText {
    text: L10n.t("report.title")
    role: "title2"
    Layout.fillWidth: true
  }

  Rectangle {
    id: track
    implicitHeight: 14
    radius: DesignTokens.radiusS
    color: DesignTokens.quaternary
    Layout.fillWidth: true
    Rectangle {
      objectName: "usedBar"
      height: parent.height
      radius: DesignTokens.radiusS
      width: Math.min(track.width, Math.max(4, track.width * OverviewFigures.usedFraction(card.volume)))
      gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.blue }
        GradientStop { position: 1; color: DesignTokens.indigo }
      }
    }
  }

  RowLayout {
    Layout.fillWidth: true
    Line {
      text: L10n.t("report.total_used") + " " + card.volume.usedHuman + " / " + card.volume.totalHuman
      elide: Text.ElideRight
      Layout.fillWidth: true
    }
    Line { text: L10n.t("report.total_free") + " " + card.volume.freeHuman }
  }

  Divider { visible: card.purgeable }
  Flow {
    objectName: "purgeableBlock"
    visible: card.purgeable
    spacing: DesignTokens.spaceM
    Layout.fillWidth: true
    Row {
      spacing: DesignTokens.spaceS
      Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.3.trianglepath"
        size: DesignTokens.scaled(20)
        bold: true
        color: DesignTokens.teal
      }
      AppText {
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.t("report.purgeable") + " " + card.volume.purgeableHuman
        color: DesignTokens.teal
        role: "body"
        weight: Font.Bold
      }
    }
    Line {
      text: "→ " + L10n.t("report.free_after_purge") + " " + card.volume.freeAfterPurgeHuman
    }
  }
  Note { visible: card.purgeable; text: L10n.t("report.purgeable_note") }
  Note {
    objectName: "snapshotLine"
    visible: card.purgeable && card.snapshotLine !== ""
    text: card.snapshotLine
  }

  RowLayout {
    objectName: "indexDegraded"
    visible: card.report ? card.report.indexDegraded === true : false
    spacing: DesignTokens.spaceS
    Layout.fillWidth: true
    Symbol {
      Layout.alignment: Qt.AlignTop
      name: "exclamationmark.triangle.fill"
      size: DesignTokens.scaled(20)
      color: DesignTokens.orange
    }
    AppText {
      text: L10n.t("report.index_degraded")
      color: DesignTokens.orange
      role: "body"
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
  }

  Note {
    objectName: "unmeasuredLine"
    visible: card.unmeasuredLine !== ""
    text: card.unmeasuredLine
  }
}
