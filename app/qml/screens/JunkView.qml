import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The junk tab: the AI and developer junk of the report in four risk tiers,
// one card per category, then the dex of what was and was not found. A path
// goes to the Trash only after the confirmation dialog.
Item {
  id: view

  property var report: ReportStore.report
  // The path waiting for the user's answer ({path, bytes, bytesHuman}), or null.
  property var pendingDelete: null
  // How the last move to the Trash went: {ok, text}.
  property var notice: ({ ok: false, text: "" })
  readonly property string freedMessage: notice.text

  readonly property bool hasReport: report !== undefined && report !== null
  readonly property var junk: hasReport ? report.aiJunk : null
  // The tiers that hold items, in order, as the engine sums them.
  readonly property var tiers: junk ? junk.tiers : []

  function askDelete(entry) {
    pendingDelete = entry
    confirm.open()
  }

  function confirmDelete() {
    if (!pendingDelete) return
    const path = pendingDelete.path
    pendingDelete = null
    ReportStore.trash([path], function(result) {
      if (view) view.notice = ReportFormat.cleanupNotice(result)
    })
  }

  ScanProgressView {
    objectName: "progressView"
    anchors.fill: parent
    visible: !view.hasReport
  }

  Rectangle {
    anchors.fill: parent
    visible: view.hasReport
    color: DesignTokens.bgBottom

    ScrollView {
      id: scroller
      objectName: "scroller"
      anchors.fill: parent
      contentWidth: availableWidth

      ReadableWidth {
        width: scroller.availableWidth
        implicitHeight: column.implicitHeight + 40

        ColumnLayout {
          id: column
          objectName: "junkColumn"
          x: 20
          y: 20
          width: parent.width - 40
          spacing: DesignTokens.spaceXXL

          RowLayout {
            Layout.fillWidth: true
            spacing: DesignTokens.spaceL
            AppText {
              text: L10n.t("junk.total")
              role: "headline"
              Layout.alignment: Qt.AlignBaseline
            }
            AppText {
              objectName: "total"
              text: view.junk ? view.junk.totalHuman : ""
              color: DesignTokens.orange
              role: "title2"
              Layout.alignment: Qt.AlignBaseline
            }
            Item { Layout.fillWidth: true }
          }
          CleanupNotice {
            objectName: "freedMessage"
            notice: view.notice
            Layout.fillWidth: true
          }

          Repeater {
            model: view.tiers

            delegate: ColumnLayout {
              id: section
              required property var modelData
              objectName: "tier"
              readonly property string titleKey: "junk.tier." + modelData.tier
              readonly property string subtotal: ReportFormat.humanBytesGB(modelData.bytes)
              readonly property var items: view.junk.items.filter(item => item.tier === modelData.tier)
              spacing: DesignTokens.spaceL
              Layout.fillWidth: true
              Layout.bottomMargin: DesignTokens.spaceXS

              RowLayout {
                Layout.fillWidth: true
                spacing: DesignTokens.spaceL
                AppText {
                  text: L10n.t(section.titleKey)
                  role: "headline"
                  elide: Text.ElideRight
                  Layout.fillWidth: true
                  Layout.alignment: Qt.AlignBaseline
                }
                AppText {
                  objectName: "subtotal"
                  text: L10n.t("junk.tier.subtotal") + " " + section.subtotal
                  color: DesignTokens.tierColor(section.modelData.tier)
                  role: "body"
                  weight: Font.Bold
                  Layout.alignment: Qt.AlignBaseline
                }
              }

              Repeater {
                model: section.items
                delegate: JunkCard {
                  required property var modelData
                  objectName: "junkCard"
                  item: modelData
                  Layout.fillWidth: true
                  onDeleteRequested: entry => view.askDelete(entry)
                }
              }
            }
          }

          JunkDex {
            objectName: "dex"
            items: view.junk ? view.junk.items : []
            absent: view.junk && view.junk.absent ? view.junk.absent : []
            Layout.fillWidth: true
            Layout.topMargin: DesignTokens.spaceS
          }

          AppText {
            objectName: "note"
            text: view.junk ? view.junk.note : ""
            color: DesignTokens.tertiary
            role: "footnote"
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Layout.fillWidth: true
          }
        }
      }
    }
  }

  ConfirmDialog {
    id: confirm
    objectName: "confirmDialog"
    message: (view.pendingDelete ? ReportFormat.tildePath(view.pendingDelete.path) : "")
             + " — " + L10n.t("gui.delete_confirm_msg")
    onConfirmed: view.confirmDelete()
    onCanceled: view.pendingDelete = null
  }
}
