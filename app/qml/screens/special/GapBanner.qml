import QtQuick
import QtQuick.Layouts
import Tessarine

// The verdict on whether the billed background calls reach the usage
// ledger: a headline, a reading and, for an attributed gap, the basis. The
// engine composes the words and picks the tint; this only sets them.
Rectangle {
  id: banner

  property var gap: ({})

  // {headline, body, detail, tint}; an empty body or detail is left out.
  // A record without words (none should come) reads as not enough data.
  readonly property var content: {
    const g = gap || {}
    const tints = { red: DesignTokens.red, green: DesignTokens.green }
    if (!g.headline) return { headline: L10n.t("spc.gap.unknown"), body: g.reason || "", detail: "",
                              tint: DesignTokens.secondary }
    return { headline: g.headline, body: g.body || "", detail: g.detail || "",
             tint: tints[g.tone] || DesignTokens.secondary }
  }
  readonly property color tint: content.tint

  implicitHeight: column.implicitHeight + 24
  radius: DesignTokens.radiusL
  color: DesignTokens.tinted(tint, 0.1)

  ColumnLayout {
    id: column
    x: 12
    y: 12
    width: banner.width - 24
    spacing: DesignTokens.spaceXS

    AppText {
      objectName: "headline"
      text: banner.content.headline
      color: banner.tint
      role: "headline"
      weight: Font.Bold
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
    AppText {
      objectName: "body"
      visible: text !== ""
      text: banner.content.body
      color: banner.tint
      role: "callout"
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
      font.pixelSize: DesignTokens.textSize("caption2")
      wrapMode: TextEdit.Wrap
      Layout.fillWidth: true
    }
  }
}
