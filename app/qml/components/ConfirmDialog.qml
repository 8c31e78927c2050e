import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Tessarine

// The question before anything moves to the Trash: a title, a message, a
// destructive button and Cancel. Escape or a click outside cancels.
Popup {
  id: dialog

  property string title: L10n.t("gui.delete_confirm_title")
  property string message: L10n.t("gui.delete_confirm_msg")
  property string confirmText: L10n.t("gui.delete")
  signal confirmed()
  signal canceled()

  property bool decided: false

  parent: T.Overlay.overlay
  anchors.centerIn: parent
  modal: true
  focus: true
  padding: 22
  width: Math.min(460, parent ? parent.width - 40 : 460)
  closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

  onAboutToShow: decided = false
  onClosed: if (!decided) canceled()

  background: Rectangle {
    radius: DesignTokens.radiusCard
    color: DesignTokens.sheetBackground
    border.color: DesignTokens.border
  }

  contentItem: ColumnLayout {
    spacing: DesignTokens.spaceXL
    AppText {
      text: dialog.title
      role: "body"
      weight: Font.Bold
      wrapMode: Text.Wrap
      Layout.fillWidth: true
    }
    AppText {
      text: dialog.message
      color: DesignTokens.secondary
      role: "subheadline"
      wrapMode: Text.Wrap
      textFormat: Text.PlainText
      Layout.fillWidth: true
    }
    RowLayout {
      Layout.fillWidth: true
      Layout.topMargin: DesignTokens.spaceS
      spacing: DesignTokens.spaceL
      Item { Layout.fillWidth: true }
      ActionButton {
        objectName: "cancelButton"
        text: L10n.t("gui.cancel")
        onClicked: dialog.close()
      }
      ActionButton {
        objectName: "confirmButton"
        text: dialog.confirmText
        tint: DesignTokens.red
        onClicked: {
          dialog.decided = true
          dialog.close()
          dialog.confirmed()
        }
      }
    }
  }
}
