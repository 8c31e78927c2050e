import QtQuick
import QtQuick.Layouts
import Tessarine

// How to switch the capture pipeline off, as steps the user takes in that
// app, and two commands that show it is off. This app changes nothing of
// the other's; the copy button hands the whole text to the clipboard.
Rectangle {
  id: card

  property var status: ({})
  readonly property alias copied: copyButton.copied
  // How long the button says "Copied".
  property alias copiedMs: copyButton.confirmMs

  readonly property string commands: "grep -n chronicle ~/.codex/config.toml\npgrep -fl codex_chronicle"
  // Off in the configuration and no capture process seen: what is left is
  // to verify it.
  readonly property bool looksOff: status && status.configEnabled === false && status.processRunning !== true
  // The second step names the way to quit an app; on this desktop it is
  // not the macOS shortcut.
  function stepKey(i) { return i === 2 ? "desktop.spc.off.step2" : "spc.off.step" + i }
  readonly property string copyBlock: {
    const steps = [1, 2, 3].map(i => i + ". " + L10n.t(card.stepKey(i)))
    return L10n.t("spc.off.title") + "\n" + steps.join("\n") + "\n\n"
           + L10n.t("spc.off.verify_cmds") + "\n" + commands + "\n"
  }

  implicitHeight: column.implicitHeight + 28
  radius: DesignTokens.radiusL
  color: DesignTokens.tinted(DesignTokens.secondary, 0.07)

  ColumnLayout {
    id: column
    x: 14
    y: 14
    width: card.width - 28
    spacing: DesignTokens.spaceL

    RowLayout {
      spacing: DesignTokens.spaceM
      Layout.fillWidth: true
      Symbol {
        name: card.looksOff ? "checkmark.shield" : "power"
        size: DesignTokens.scaled(19)
        bold: true
        color: titleText.color
        Layout.alignment: Qt.AlignVCenter
      }
      AppText {
        id: titleText
        objectName: "offTitle"
        text: L10n.t(card.looksOff ? "spc.off.title_verify" : "spc.off.title")
        color: card.looksOff ? DesignTokens.green : DesignTokens.primary
        role: "callout"
        weight: Font.Bold
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
      }
      CopyButton {
        id: copyButton
        objectName: "copyButton"
        idleTitle: L10n.t("spc.off.copy")
        copiedTitle: L10n.t("spc.off.copied")
        copy: () => Clipboard.put(card.copyBlock)
        Layout.alignment: Qt.AlignVCenter
      }
    }

    Repeater {
      model: 3
      delegate: RowLayout {
        required property int index
        spacing: DesignTokens.spaceL
        Layout.fillWidth: true
        AppText {
          text: index + 1
          color: DesignTokens.secondary
          role: "footnote"
          weight: Font.Bold
          horizontalAlignment: Text.AlignRight
          Layout.preferredWidth: 18
          Layout.alignment: Qt.AlignBaseline
        }
        AppText {
          text: L10n.t(card.stepKey(index + 1))
          role: "subheadline"
          wrapMode: Text.WordWrap
          Layout.fillWidth: true
          Layout.alignment: Qt.AlignBaseline
        }
      }
    }

    ColumnLayout {
      spacing: DesignTokens.spaceXS
      Layout.topMargin: DesignTokens.spaceXXS
      Layout.fillWidth: true
      AppText {
        text: L10n.t("spc.off.verify_cmds")
        color: DesignTokens.tertiary
        role: "caption2"
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
      }
      TextEdit {
        objectName: "commands"
        text: card.commands
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        color: DesignTokens.primary
        selectionColor: DesignTokens.brandB
        font.family: "monospace"
        font.pixelSize: DesignTokens.textSize("caption")
        Layout.fillWidth: true
      }
    }

    AppText {
      text: L10n.t("spc.off.note")
      color: DesignTokens.tertiary
      role: "caption2"
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
  }
}
