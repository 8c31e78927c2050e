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
  readonly property alias copied: copyButton.copied
  // How long the button says "Copied"; tests shorten it.
  property alias copiedMs: copyButton.confirmMs
  readonly property bool wide: painAndProof.oneLineWidth + tellAI.oneLineWidth + 2 * 22 + 1
                               <= width - 2 * 18
  readonly property string elapsedText: Pitch.elapsedText(elapsedMs)

  implicitHeight: grid.implicitHeight + 2 * 12
  radius: DesignTokens.radiusCard
  border.width: 1
  border.color: DesignTokens.tinted(DesignTokens.brandB, 0.22)
  gradient: Gradient {
    orientation: Gradient.Horizontal
    GradientStop { position: 0; color: DesignTokens.tinted(DesignTokens.brandA, 0.1) }
    GradientStop { position: 1; color: DesignTokens.tinted(DesignTokens.brandB, 0.1) }
  }

  GridLayout {
    id: grid
    x: 18
    y: 12
    width: banner.width - 2 * 18
    columns: banner.wide ? 3 : 1
    columnSpacing: 22
    rowSpacing: DesignTokens.spaceL

    // The pain and the proof flow onto a second line when the row is too
    // narrow for both, and the pain's sentence wraps when even its own line
    // is too narrow; the flow's height follows, so nothing overlaps.
    Flow {
      id: painAndProof
      objectName: "painAndProof"
      readonly property real oneLineWidth: pain.implicitWidth + arrow.width + ours.implicitWidth
                                           + elapsed.implicitWidth + 3 * spacing
      spacing: DesignTokens.spaceM
      Layout.fillWidth: !banner.wide
      Layout.preferredWidth: banner.wide ? oneLineWidth : -1
      Layout.preferredHeight: implicitHeight
      Layout.alignment: Qt.AlignVCenter

      AppText {
        id: pain
        width: Math.min(implicitWidth, painAndProof.width)
        // One line sits centred on the proof's line, as a row would.
        height: lineCount > 1 ? implicitHeight : Math.max(implicitHeight, elapsed.implicitHeight)
        verticalAlignment: Text.AlignVCenter
        text: L10n.t("gui.pitch.pain")
        color: DesignTokens.secondary
        role: "callout"
        wrapMode: Text.WordWrap
      }
      // Each piece of the proof flows on by itself when the line ends.
      Item {
        implicitWidth: arrow.width
        implicitHeight: elapsed.implicitHeight
        Symbol {
          id: arrow
          anchors.verticalCenter: parent.verticalCenter
          name: "arrow.right"
          size: DesignTokens.scaled(14)
          bold: true
          color: DesignTokens.tertiary
        }
      }
      AppText {
        id: ours
        width: Math.min(implicitWidth, painAndProof.width)
        elide: Text.ElideRight
        height: elapsed.implicitHeight
        verticalAlignment: Text.AlignVCenter
        text: L10n.t("gui.pitch.ours")
        role: "callout"
        weight: Font.DemiBold
      }
      AppText {
        id: elapsed
        objectName: "elapsed"
        text: banner.elapsedText
        color: DesignTokens.orange
        role: "title3"
      }
    }

    Rectangle {
      visible: banner.wide
      color: DesignTokens.quaternary
      implicitWidth: 1
      implicitHeight: 20
      Layout.alignment: Qt.AlignVCenter
    }

    // What to tell the AI, then the copy button; the button goes under the
    // sentence when the line is too narrow for both.
    Flow {
      id: tellAI
      objectName: "tellAI"
      readonly property real oneLineWidth: lead.implicitWidth + command.implicitWidth
                                           + copyButton.implicitWidth + 2 * spacing
      spacing: DesignTokens.spaceM
      Layout.fillWidth: true
      Layout.preferredHeight: implicitHeight
      Layout.alignment: Qt.AlignVCenter

      Row {
        id: lead
        spacing: DesignTokens.spaceM
        height: Math.max(implicitHeight, copyButton.implicitHeight)
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "sparkles"
          size: DesignTokens.scaled(15)
          bold: true
          color: DesignTokens.brandB
        }
        AppText {
          anchors.verticalCenter: parent.verticalCenter
          text: L10n.t("gui.pitch.tell_ai")
          color: DesignTokens.secondary
          role: "callout"
        }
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
        // Beside the lead words, as much of the sentence as the line holds.
        width: Math.max(40, Math.min(implicitWidth, tellAI.width - lead.width - tellAI.spacing))
        height: lead.height

        TextEdit {
          id: selectable
          visible: command.fits
          text: command.text
          readOnly: true
          selectByMouse: true
          anchors.verticalCenter: parent.verticalCenter
          color: DesignTokens.primary
          selectionColor: DesignTokens.brandB
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.textSize("callout")
          font.weight: Font.Medium
          textFormat: TextEdit.PlainText
        }
        Text {
          id: cut
          anchors.verticalCenter: parent.verticalCenter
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
      CopyButton {
        id: copyButton
        objectName: "copyButton"
        idleTitle: L10n.t("gui.pitch.copy_full")
        copiedTitle: L10n.t("gui.pitch.copied")
        symbolTint: DesignTokens.brandB
        copy: () => Pitch.copySetup()
      }
    }
  }
}
