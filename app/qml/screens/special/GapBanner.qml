import QtQuick
import QtQuick.Layouts
import Tessarine

// The verdict on whether the billed background calls reach the usage
// ledger: a headline, a reading and, for an attributed gap, the basis.
Rectangle {
  id: banner

  property var gap: ({})

  function count(n) { return ReportFormat.grouped(n === undefined || n === null ? 0 : n) }

  // {headline, body, detail, tint} for the verdict; an empty body or detail
  // is left out.
  readonly property var content: {
    const g = gap || {}
    const attributed = count(g.attributedCalls) + " " + L10n.t("spc.gap.attributed_calls") + " · "
                       + count(g.ledgerRowsInWindow) + " " + L10n.t("spc.gap.attributed_rows")
    const counted = L10n.format("special.cli.counted",
                                [count(g.calls), count(g.sessionsDelta), count(g.sessionsTouched)])
    switch (g.verdict) {
    case "attributed_gap":
      return { headline: attributed, body: L10n.t("spc.gap.gap"), tint: DesignTokens.red,
               detail: L10n.t("spc.gap.basis") + ": cwd LIKE " + (g.marker || "") + "   ·   "
                       + L10n.t("spc.gap.rows_total") + " " + count(g.ledgerRowsTotal) }
    case "attributed_recorded":
      return { headline: attributed, body: L10n.t("spc.gap.recorded"), detail: "", tint: DesignTokens.green }
    case "gap":
      return { headline: counted, body: L10n.t("spc.gap.gap"), detail: "", tint: DesignTokens.red }
    case "ledger_also_changed":
      return { headline: counted, body: L10n.t("spc.gap.also_changed"), detail: "",
               tint: DesignTokens.secondary }
    case "no_background_calls":
      return { headline: L10n.t("spc.gap.none"), body: "", detail: "", tint: DesignTokens.green }
    default:
      return { headline: L10n.t("spc.gap.unknown"), body: g.reason || "", detail: "",
               tint: DesignTokens.secondary }
    }
  }
  readonly property color tint: content.tint

  implicitHeight: column.implicitHeight + 24
  radius: 10
  color: Qt.rgba(tint.r, tint.g, tint.b, tint.a * 0.1)

  ColumnLayout {
    id: column
    x: 12
    y: 12
    width: banner.width - 24
    spacing: 4

    Text {
      objectName: "headline"
      text: banner.content.headline
      color: banner.tint
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(21)
      font.bold: true
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
    Text {
      objectName: "body"
      visible: text !== ""
      text: banner.content.body
      color: banner.tint
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(19)
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
    TextEdit {
      objectName: "detail"
      visible: text !== ""
      text: banner.content.detail
      readOnly: true
      selectByMouse: true
      textFormat: TextEdit.PlainText
      color: DesignTokens.tertiary
      selectionColor: DesignTokens.brandB
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(13)
      wrapMode: TextEdit.Wrap
      Layout.fillWidth: true
    }
  }
}
