import QtQuick
import QtQuick.Layouts
import Tessarine

// How the last move to the Trash went, beside the list it came from: the
// space freed in green with a reminder that it comes back only when the
// Trash is emptied, or the engine's reason in red when nothing moved.
ColumnLayout {
  id: root

  // {ok, text}, as ReportFormat.cleanupNotice gives it.
  property var notice: ({ ok: false, text: "" })
  readonly property color tone: notice.ok ? DesignTokens.green : DesignTokens.red

  visible: notice.text !== ""
  spacing: DesignTokens.spaceXXS

  RowLayout {
    spacing: DesignTokens.spaceS
    Layout.fillWidth: true
    Symbol {
      name: root.notice.ok ? "checkmark.circle.fill" : "xmark.octagon.fill"
      size: DesignTokens.scaled(16)
      color: root.tone
    }
    AppText {
      objectName: "noticeText"
      text: root.notice.text
      color: root.tone
      role: "footnote"
      elide: Text.ElideRight
      maximumLineCount: 2
      wrapMode: Text.Wrap
      Layout.fillWidth: true
    }
  }
  AppText {
    objectName: "trashNote"
    visible: root.notice.ok
    text: L10n.t("desktop.trash_note")
    color: DesignTokens.secondary
    role: "caption"
    wrapMode: Text.Wrap
    Layout.fillWidth: true
  }
}
