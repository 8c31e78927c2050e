import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The strip at the top of the overview: how long a shell walk takes against
// how long this report took, and what to tell an AI assistant, with a button
// that copies the sentence and the setup of tessarine-mcp. The two groups sit
// in one row when it fits, else one above the other.
Rectangle {
  id: banner

  property int elapsedMs: 0
  property bool copied: false
  // How long the button says "Copied"; tests shorten it.
  property int copiedMs: 1800
  readonly property bool wide: painAndProof.implicitWidth + tellAI.implicitWidth + 2 * 22 + 1
                               <= width - 2 * 18
  readonly property string elapsedText: Pitch.elapsedText(elapsedMs)

  function copy() {
    Pitch.copySetup()
    copied = true
    // Each click schedules its own reset; an earlier one is not cancelled,
    // so the first pending one ends the confirmation.
    resetStep.createObject(banner)
  }

  implicitHeight: grid.implicitHeight + 2 * 12
  radius: 12
  border.width: 1
  border.color: Qt.rgba(DesignTokens.brandB.r, DesignTokens.brandB.g, DesignTokens.brandB.b, 0.22)
  gradient: Gradient {
    orientation: Gradient.Horizontal
    GradientStop { position: 0; color: Qt.rgba(DesignTokens.brandA.r, DesignTokens.brandA.g, DesignTokens.brandA.b, 0.1) }
    GradientStop { position: 1; color: Qt.rgba(DesignTokens.brandB.r, DesignTokens.brandB.g, DesignTokens.brandB.b, 0.1) }
  }

  Component {
    id: resetStep
    Timer {
      interval: banner.copiedMs
      running: true
      onTriggered: {
        banner.copied = false
        destroy()
      }
    }
  }

  GridLayout {
    id: grid
    x: 18
    y: 12
    width: banner.width - 2 * 18
    columns: banner.wide ? 3 : 1
    columnSpacing: 22
    rowSpacing: 10

    RowLayout {
      id: painAndProof
      objectName: "painAndProof"
      spacing: 8
      Layout.fillWidth: !banner.wide
      Layout.alignment: Qt.AlignVCenter

      Text {
        text: L10n.t("gui.pitch.pain")
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(19)
        wrapMode: Text.WordWrap
        Layout.fillWidth: !banner.wide
        Layout.maximumWidth: implicitWidth
      }
      Symbol {
        name: "arrow.right"
        size: DesignTokens.scaled(14)
        bold: true
        color: DesignTokens.tertiary
      }
      Text {
        text: L10n.t("gui.pitch.ours")
        color: DesignTokens.primary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(19)
        font.weight: Font.DemiBold
      }
      Text {
        objectName: "elapsed"
        text: banner.elapsedText
        color: DesignTokens.orange
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(23)
        font.bold: true
      }
      Item { Layout.fillWidth: !banner.wide; visible: !banner.wide }
    }

    Rectangle {
      visible: banner.wide
      color: DesignTokens.quaternary
      implicitWidth: 1
      implicitHeight: 20
      Layout.alignment: Qt.AlignVCenter
    }

    RowLayout {
      id: tellAI
      objectName: "tellAI"
      spacing: 8
      Layout.fillWidth: true
      Layout.alignment: Qt.AlignVCenter

      Symbol {
        name: "sparkles"
        size: DesignTokens.scaled(15)
        bold: true
        color: DesignTokens.brandB
      }
      Text {
        text: L10n.t("gui.pitch.tell_ai")
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(18)
      }
      // Selectable while it fits; cut at the end, with the whole sentence as
      // the tooltip, when it does not (a TextEdit cannot elide).
      Item {
        id: command
        objectName: "command"
        readonly property string text: "「" + L10n.t("gui.pitch.command") + "」"
        readonly property bool fits: width >= selectable.implicitWidth
        implicitWidth: selectable.implicitWidth
        implicitHeight: selectable.implicitHeight
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.minimumWidth: 40

        TextEdit {
          id: selectable
          visible: command.fits
          text: command.text
          readOnly: true
          selectByMouse: true
          color: DesignTokens.primary
          selectionColor: DesignTokens.brandB
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(18)
          font.weight: Font.Medium
          textFormat: TextEdit.PlainText
        }
        Text {
          id: cut
          visible: !command.fits
          width: command.width
          text: command.text
          color: DesignTokens.primary
          font: selectable.font
          elide: Text.ElideRight
          maximumLineCount: 1
          textFormat: Text.PlainText
          HoverHandler { id: cutHover }
          ToolTip.visible: cutHover.hovered
          ToolTip.delay: 500
          ToolTip.text: command.text
        }
      }
      Item {
        objectName: "copyButton"
        readonly property string title: copyTitle.text
        implicitWidth: copyRow.implicitWidth
        implicitHeight: copyRow.implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: copyTitle.text

        Row {
          id: copyRow
          spacing: 5
          Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: banner.copied ? "checkmark" : "doc.on.doc"
            size: DesignTokens.scaled(15)
            color: copyArea.containsMouse ? DesignTokens.primary : DesignTokens.brandB
          }
          Text {
            id: copyTitle
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t(banner.copied ? "gui.pitch.copied" : "gui.pitch.copy_full")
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
          onClicked: banner.copy()
        }
      }
    }
  }
}
