import QtQuick
import QtQuick.Layouts
import Tessarine

// One checked app as a receipt: what its capture pipeline did locally (A),
// what it sent to the model on the user's bill (B), what the app's own
// usage ledger shows (C), the verdict on B against C, and how to turn the
// pipeline off.
Rectangle {
  id: card

  property var tool: ({})
  property var window: ({})

  readonly property var capture: tool.capture || {}
  readonly property var billed: tool.billed || {}
  readonly property var ledger: tool.ledger || {}
  // Directory figures that are totals, not changes in the window, carry it.
  readonly property string snapshotMarker: capture.cacheIsDelta === false ? " *" : ""
  readonly property string perMin: L10n.t("spc.per_min")

  function measureText(m) {
    return m && m.known ? ReportFormat.grouped(m.value) : L10n.t("spc.unknown")
  }
  function known(m) { return m !== undefined && m !== null && m.known === true }
  function present(v) { return v !== undefined && v !== null }

  implicitHeight: column.implicitHeight + 36
  radius: DesignTokens.radiusSheet
  color: DesignTokens.cardBackground

  ColumnLayout {
    id: column
    x: 18
    y: 18
    width: card.width - 36
    spacing: DesignTokens.spaceXXL

    RowLayout {
      spacing: DesignTokens.spaceL
      Layout.fillWidth: true
      AppText {
        id: title
        objectName: "toolTitle"
        text: card.tool.display || ""
        role: "title3"
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.alignment: Qt.AlignTop
      }
      Item { Layout.fillWidth: true }
      StatusChips {
        objectName: "statusChips"
        status: card.tool.status
        // What is left beside the title (kept at least a third of the card).
        availableWidth: column.width - Math.min(title.implicitWidth, column.width * 2 / 3) - 10
        Layout.alignment: Qt.AlignTop | Qt.AlignRight
      }
    }

    RowLayout {
      objectName: "columns"
      spacing: 0
      Layout.fillWidth: true

      ColumnLayout {
        objectName: "columnA"
        spacing: DesignTokens.spaceL
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        ColumnTitle { text: L10n.t("spc.col.a"); color: DesignTokens.green }
        Metric {
          objectName: "frames"
          label: L10n.t("spc.frames")
          value: card.measureText(card.capture.frames)
          rate: card.capture.framesPerMin
          unit: card.perMin
          Layout.fillWidth: true
        }
        Metric {
          objectName: "ocrFiles"
          label: L10n.t("spc.ocr_files")
          value: card.measureText(card.capture.ocrFiles) + card.snapshotMarker
          Layout.fillWidth: true
        }
        Metric {
          objectName: "cache"
          label: L10n.t("spc.cache")
          value: (card.known(card.capture.cacheBytes) ? card.capture.cacheBytesHuman
                                                      : L10n.t("spc.unknown")) + card.snapshotMarker
          rate: card.capture.cacheIsDelta === true ? card.capture.cacheMbPerMin : undefined
          unit: "MB " + card.perMin
          Layout.fillWidth: true
        }
        ColumnNote { text: L10n.t(card.capture.noteKey || ""); color: DesignTokens.green }
      }

      Divider {}

      ColumnLayout {
        objectName: "columnB"
        spacing: DesignTokens.spaceL
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        ColumnTitle { text: L10n.t("spc.col.b"); color: DesignTokens.red }
        Metric {
          objectName: "calls"
          label: L10n.t("spc.calls")
          value: card.measureText(card.billed.calls)
          rate: card.billed.callsPerMin
          unit: card.perMin
          // What could not be measured is no bill: never large and red.
          emphasis: card.known(card.billed.calls)
          Layout.fillWidth: true
        }
        ColumnLayout {
          objectName: "callsAttributed"
          visible: card.present(card.billed.attributionMarker) && card.known(card.billed.callsAttributed)
          spacing: DesignTokens.spaceXXS
          Layout.fillWidth: true
          Metric {
            label: L10n.t("spc.calls_attributed")
            value: card.measureText(card.billed.callsAttributed)
            Layout.fillWidth: true
          }
          SmallNote { text: "cwd ~ " + (card.billed.attributionMarker || "") }
        }
        Metric {
          objectName: "summaries"
          label: L10n.t("spc.summaries")
          value: card.measureText(card.billed.summaries) + card.snapshotMarker
          Layout.fillWidth: true
        }
        // Timed by the memories ledger, so a figure of the window itself;
        // left out where that ledger gave none.
        Metric {
          objectName: "summariesInWindow"
          visible: card.known(card.billed.summariesInWindow)
          label: L10n.t("spc.summaries_window")
          value: card.measureText(card.billed.summariesInWindow)
          Layout.fillWidth: true
        }
        ColumnNote { text: L10n.t(card.billed.noteKey || ""); color: DesignTokens.red; weight: Font.Bold }
      }

      Divider {}

      ColumnLayout {
        objectName: "columnC"
        spacing: DesignTokens.spaceL
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        ColumnTitle { text: L10n.t("spc.col.c"); color: DesignTokens.secondary }
        Metric {
          objectName: "sessions"
          label: L10n.t("spc.sessions")
          value: card.measureText(card.ledger.sessionsTotal)
          Layout.fillWidth: true
        }
        Metric {
          objectName: "tokens"
          label: L10n.t("spc.tokens")
          value: card.measureText(card.ledger.tokensTotal)
          Layout.fillWidth: true
        }
        Metric {
          objectName: "sessionsWindow"
          label: L10n.t("spc.sessions_window")
          value: card.measureText(card.ledger.sessionsInWindow)
          Layout.fillWidth: true
        }
        Metric {
          objectName: "sessionsTouched"
          visible: card.known(card.ledger.sessionsTouchedInWindow)
          label: L10n.t("spc.sessions_touched")
          value: card.measureText(card.ledger.sessionsTouchedInWindow)
          Layout.fillWidth: true
        }
        Metric {
          objectName: "tokensWindow"
          label: L10n.t("spc.tokens_window")
          value: card.measureText(card.ledger.tokensInWindow)
          Layout.fillWidth: true
        }
        ColumnLayout {
          objectName: "attributedRows"
          visible: card.known(card.ledger.attributedRowsTotal)
          spacing: DesignTokens.spaceXXS
          Layout.fillWidth: true
          Metric {
            label: L10n.t("spc.attributed_rows")
            value: card.measureText(card.ledger.attributedRowsInWindow)
            Layout.fillWidth: true
          }
          SmallNote {
            text: L10n.t("spc.gap.rows_total") + " " + card.measureText(card.ledger.attributedRowsTotal)
          }
        }
        ColumnNote { text: L10n.t(card.ledger.accuracyNoteKey || ""); color: DesignTokens.secondary }
        TextEdit {
          objectName: "ledgerSource"
          text: card.ledger.source || ""
          readOnly: true
          selectByMouse: true
          textFormat: TextEdit.PlainText
          color: DesignTokens.tertiary
          selectionColor: DesignTokens.brandB
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.textSize("caption2")
          wrapMode: TextEdit.WrapAnywhere
          Layout.fillWidth: true
        }
      }
    }

    GapBanner {
      objectName: "gapBanner"
      gap: card.tool.gap
      Layout.fillWidth: true
    }

    TurnOffCard {
      objectName: "turnOffCard"
      status: card.tool.status
      Layout.fillWidth: true
    }

    ColumnLayout {
      objectName: "notes"
      visible: (card.tool.notes || []).length > 0
      spacing: DesignTokens.spaceXXS
      Layout.fillWidth: true
      Repeater {
        model: card.tool.notes || []
        delegate: SmallNote {
          required property string modelData
          text: "· " + modelData
        }
      }
    }
  }

  component ColumnTitle: AppText {
    role: "body"
    weight: Font.Bold
    wrapMode: Text.WordWrap
    Layout.fillWidth: true
  }
  component ColumnNote: AppText {
    role: "footnote"
    wrapMode: Text.WordWrap
    Layout.fillWidth: true
  }
  component SmallNote: AppText {
    color: DesignTokens.tertiary
    role: "caption2"
    wrapMode: Text.WordWrap
    Layout.fillWidth: true
  }
  component Divider: Item {
    implicitWidth: 1 + 28
    Layout.fillHeight: true
    Rectangle {
      x: 14
      width: 1
      height: parent.height
      color: DesignTokens.tinted(DesignTokens.secondary, 0.18)
    }
  }
}
