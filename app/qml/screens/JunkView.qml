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

  // The tiers and their cards as rows of one list, in tier order: cards are
  // made as they scroll into view, however many items the report holds.
  readonly property var rows: {
    const out = []
    if (!junk) return out
    for (const tier of tiers) {
      out.push({ kind: "tier", tier: tier })
      for (const item of junk.items)
        if (item.tier === tier.tier) out.push({ kind: "item", item: item })
    }
    // The dex and the note come last, made only when scrolled to: the dex
    // holds a cell per category found.
    out.push({ kind: "dex" })
    return out
  }

  Rectangle {
    anchors.fill: parent
    visible: view.hasReport
    color: DesignTokens.bgBottom

    ListView {
      id: scroller
      objectName: "scroller"
      anchors.fill: parent
      // Cards are as tall as their open path lists; a few screens of them
      // are kept made above and below.
      cacheBuffer: 800
      boundsBehavior: Flickable.StopAtBounds
      ScrollBar.vertical: ScrollBar {}
      model: view.rows
      // The readable column, centred, with the page's margins.
      readonly property real columnWidth: Math.min(width, 1180) - 40
      readonly property real columnX: (width - Math.min(width, 1180)) / 2 + 20

      header: Item {
        width: scroller.width
        implicitHeight: headerColumn.implicitHeight + 20 + DesignTokens.spaceXXL
        ColumnLayout {
          id: headerColumn
          objectName: "junkColumn"
          x: scroller.columnX
          y: 20
          width: scroller.columnWidth
          spacing: DesignTokens.spaceL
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
        }
      }

      delegate: Item {
        id: row
        required property var modelData
        width: scroller.width
        implicitHeight: loader.implicitHeight + (modelData.kind === "tier" ? DesignTokens.spaceL
                                                 : modelData.kind === "item" ? DesignTokens.spaceXXL : 40)
        Loader {
          id: loader
          x: scroller.columnX
          width: scroller.columnWidth
          sourceComponent: row.modelData.kind === "tier" ? tierHeading
                           : row.modelData.kind === "item" ? junkCard : dexAndNote
          property var modelData: row.modelData
        }
      }

    }
  }

  Component {
    id: tierHeading
    RowLayout {
      objectName: "tier"
      readonly property var tier: parent.modelData.tier
      readonly property string titleKey: "junk.tier." + tier.tier
      readonly property string subtotal: ReportFormat.humanBytesGB(tier.bytes)
      spacing: DesignTokens.spaceL
      AppText {
        text: L10n.t(parent.titleKey)
        role: "headline"
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBaseline
      }
      AppText {
        objectName: "subtotal"
        text: L10n.t("junk.tier.subtotal") + " " + parent.subtotal
        color: DesignTokens.tierColor(parent.tier.tier)
        role: "body"
        weight: Font.Bold
        Layout.alignment: Qt.AlignBaseline
      }
    }
  }

  Component {
    id: dexAndNote
    ColumnLayout {
      spacing: DesignTokens.spaceXXL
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

  Component {
    id: junkCard
    JunkCard {
      objectName: "junkCard"
      item: parent.modelData.item
      onDeleteRequested: entry => view.askDelete(entry)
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
