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
      objectName: "junkList"
      anchors.fill: parent
      // Cards are as tall as their open path lists; a few screens of them
      // are kept made above and below.
      cacheBuffer: 800
      clip: true
      boundsBehavior: Flickable.StopAtBounds
      // The heading's height settles after its first layout (text wraps
      // at large sizes); until the user scrolls, the top stays in view.
      property bool scrolledByUser: false
      onMovementStarted: scrolledByUser = true
      ScrollBar.vertical: ScrollBar {}
      model: view.rows
      // The readable column, centred, with the page's margins.
      readonly property real columnWidth: Math.min(width, 1180) - 40
      readonly property real columnX: (width - Math.min(width, 1180)) / 2 + 20

      header: Item {
        width: scroller.width
        implicitHeight: headerColumn.implicitHeight + 20 + DesignTokens.spaceXXL
        onImplicitHeightChanged: if (!scroller.scrolledByUser) Qt.callLater(scroller.positionViewAtBeginning)
        ColumnLayout {
          id: headerColumn
          objectName: "junkColumn"
          x: scroller.columnX
          y: 20
          width: scroller.columnWidth
          spacing: DesignTokens.spaceL
          // The figure goes under its title when the line cannot hold both.
          Flow {
            id: totalLine
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            spacing: DesignTokens.spaceL
            AppText {
              height: Math.max(implicitHeight, totalFigure.implicitHeight)
              width: Math.min(implicitWidth, totalLine.width)
              verticalAlignment: Text.AlignBottom
              text: L10n.t("junk.total")
              role: "headline"
              wrapMode: Text.Wrap
            }
            AppText {
              id: totalFigure
              objectName: "total"
              text: view.junk ? view.junk.totalHuman : ""
              color: DesignTokens.orange
              role: "title2"
            }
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
    // The tier's name and its subtotal on one line when both fit, else the
    // subtotal under the name; either wraps rather than being cut.
    Flow {
      id: heading
      objectName: "tier"
      readonly property var tier: parent.modelData.tier
      readonly property string titleKey: "junk.tier." + tier.tier
      readonly property string subtotal: ReportFormat.humanBytesGB(tier.bytes)
      spacing: DesignTokens.spaceL
      AppText {
        width: Math.min(implicitWidth, heading.width)
        text: L10n.t(heading.titleKey)
        role: "headline"
        wrapMode: Text.Wrap
      }
      AppText {
        objectName: "subtotal"
        width: Math.min(implicitWidth, heading.width)
        text: L10n.t("junk.tier.subtotal") + " " + heading.subtotal
        color: DesignTokens.tierColor(heading.tier.tier)
        role: "body"
        weight: Font.Bold
        wrapMode: Text.Wrap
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
