import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The report's headline figures on one page: what a tab without a screen of
// its own shows.
Item {
  id: frame

  property string tab: "overview"
  readonly property var report: ReportStore.report

  Rectangle {
    anchors.fill: parent
    color: DesignTokens.bgBottom

    ScrollView {
      anchors.fill: parent
      contentWidth: availableWidth

      ReadableWidth {
        width: parent.width
        implicitHeight: column.implicitHeight + 48

        ColumnLayout {
          id: column
          objectName: "headlines"
          x: 24
          y: 24
          width: parent.width - 48
          spacing: 14

          Text {
            text: L10n.t(Tabs.all.find(t => t.name === frame.tab).labelKey)
            color: "white"
            font.family: DesignTokens.fontFamily
            font.pixelSize: DesignTokens.scaled(26)
            font.weight: Font.Black
          }

          GridLayout {
            Layout.fillWidth: true
            columns: width > 620 ? 3 : 2
            columnSpacing: 14
            rowSpacing: 14
            visible: frame.report !== undefined && frame.report !== null

            HeadlineCard {
              objectName: "usedCard"
              title: L10n.t("report.total_used")
              value: frame.report ? frame.report.volume.usedHuman : ""
              detail: frame.report ? L10n.t("report.total_free") + " " + frame.report.volume.freeHuman : ""
              tint: DesignTokens.teal
            }
            HeadlineCard {
              title: L10n.t("report.section.ai_junk")
              value: frame.report ? frame.report.aiJunk.totalHuman : ""
              detail: frame.report ? frame.report.aiJunk.items.length + " × " + L10n.t("report.section.ai_junk") : ""
              tint: DesignTokens.purple
            }
            HeadlineCard {
              title: L10n.t("report.section.hoards")
              value: frame.report ? frame.report.hoards.totalHuman : ""
              detail: frame.report && frame.report.hoards.entries.length > 0
                      ? frame.report.hoards.entries[0].path : ""
              tint: DesignTokens.blue
            }
            HeadlineCard {
              title: L10n.t("report.section.top")
              value: frame.report && frame.report.top.length > 0 ? frame.report.top[0].bytesHuman : "–"
              detail: frame.report && frame.report.top.length > 0 ? frame.report.top[0].path : L10n.t("empty.top")
              tint: DesignTokens.orange
            }
            HeadlineCard {
              title: L10n.t("report.section.forgotten")
              value: frame.report ? String(frame.report.forgotten.length) : ""
              detail: frame.report && frame.report.forgotten.length > 0
                      ? frame.report.forgotten[0].path : L10n.t("empty.forgotten")
              tint: DesignTokens.blue
            }
            HeadlineCard {
              title: L10n.t("hero.freed_total")
              value: frame.report && frame.report.freedTotalHuman ? frame.report.freedTotalHuman : "0 B"
              detail: frame.report && frame.report.unmeasuredHuman
                      ? L10n.t("report.unmeasured") + " " + frame.report.unmeasuredHuman : ""
              tint: DesignTokens.red
            }
          }

          Text {
            Layout.fillWidth: true
            visible: frame.report ? frame.report.indexDegraded === true : false
            text: L10n.t("report.index_degraded")
            color: DesignTokens.orange
            wrapMode: Text.WordWrap
            font.family: DesignTokens.fontFamily
            font.pixelSize: DesignTokens.scaled(13)
          }
        }
      }
    }
  }
}
