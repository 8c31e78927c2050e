import QtQuick
import QtQuick.Layouts
import Tessarine

// How to switch the capture pipeline off, as steps the user takes in that
// app, and two commands that show it is off. This app changes nothing of
// the other's; the copy button hands the whole text to the clipboard.
Rectangle {
  id: card

  property var status: ({})
  property bool copied: false
  // How long the button says "Copied".
  property int copiedMs: 1800

  readonly property string commands: "grep -n chronicle ~/.codex/config.toml\npgrep -fl codex_chronicle"
  // Off in the configuration and no capture process seen: what is left is
  // to verify it.
  readonly property bool looksOff: status && status.configEnabled === false && status.processRunning !== true
  readonly property string copyBlock: {
    const steps = [1, 2, 3].map(i => i + ". " + L10n.t("spc.off.step" + i))
    return L10n.t("spc.off.title") + "\n" + steps.join("\n") + "\n\n"
           + L10n.t("spc.off.verify_cmds") + "\n" + commands + "\n"
  }

  function copy() {
    Clipboard.put(copyBlock)
    copied = true
    // Each copy schedules its own reset; the first one due ends the
    // confirmation.
    resetStep.createObject(card)
  }

  implicitHeight: column.implicitHeight + 28
  radius: 10
  color: Qt.rgba(1, 1, 1, DesignTokens.secondary.a * 0.07)

  Component {
    id: resetStep
    Timer {
      interval: card.copiedMs
      running: true
      onTriggered: {
        card.copied = false
        destroy()
      }
    }
  }

  ColumnLayout {
    id: column
    x: 14
    y: 14
    width: card.width - 28
    spacing: 10

    RowLayout {
      spacing: 8
      Layout.fillWidth: true
      Symbol {
        name: card.looksOff ? "checkmark.shield" : "power"
        size: DesignTokens.scaled(19)
        bold: true
        color: titleText.color
        Layout.alignment: Qt.AlignVCenter
      }
      Text {
        id: titleText
        objectName: "offTitle"
        text: L10n.t(card.looksOff ? "spc.off.title_verify" : "spc.off.title")
        color: card.looksOff ? DesignTokens.green : DesignTokens.primary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(19)
        font.bold: true
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
      }
      Item {
        objectName: "copyButton"
        readonly property string title: copyTitle.text
        implicitWidth: copyRow.implicitWidth
        implicitHeight: copyRow.implicitHeight
        Layout.alignment: Qt.AlignVCenter
        Accessible.role: Accessible.Button
        Accessible.name: copyTitle.text

        Row {
          id: copyRow
          spacing: 5
          Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: card.copied ? "checkmark" : "doc.on.doc"
            size: DesignTokens.scaled(15)
            color: copyTitle.color
          }
          Text {
            id: copyTitle
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t(card.copied ? "spc.off.copied" : "spc.off.copy")
            color: copyArea.containsMouse ? DesignTokens.primary : DesignTokens.wordmarkB
            font.family: DesignTokens.fontFamily
            font.pixelSize: DesignTokens.scaled(15)
          }
        }
        MouseArea {
          id: copyArea
          anchors.fill: parent
          hoverEnabled: true
          cursorShape: Qt.PointingHandCursor
          onClicked: card.copy()
        }
      }
    }

    Repeater {
      model: 3
      delegate: RowLayout {
        required property int index
        spacing: 10
        Layout.fillWidth: true
        Text {
          text: index + 1
          color: DesignTokens.secondary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(15)
          font.bold: true
          horizontalAlignment: Text.AlignRight
          Layout.preferredWidth: 18
          Layout.alignment: Qt.AlignBaseline
        }
        Text {
          text: L10n.t("spc.off.step" + (index + 1))
          color: DesignTokens.primary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(16)
          wrapMode: Text.WordWrap
          Layout.fillWidth: true
          Layout.alignment: Qt.AlignBaseline
        }
      }
    }

    ColumnLayout {
      spacing: 4
      Layout.topMargin: 2
      Layout.fillWidth: true
      Text {
        text: L10n.t("spc.off.verify_cmds")
        color: DesignTokens.tertiary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(13)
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
        font.pixelSize: DesignTokens.scaled(14)
        Layout.fillWidth: true
      }
    }

    Text {
      text: L10n.t("spc.off.note")
      color: DesignTokens.tertiary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(13)
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
  }
}
