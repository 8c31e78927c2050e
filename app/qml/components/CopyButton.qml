import QtQuick
import Tessarine

// A link-like button that copies: a symbol and a title, which turn into a
// checkmark and `copiedTitle` for `confirmMs` after each click. `copy` is
// called to do the copying. Each click schedules its own reset and an
// earlier one is not cancelled, so the first one due ends the confirmation.
Item {
  id: button

  property string idleTitle
  property string copiedTitle
  property var copy: function () {}
  // How long the title says it copied; tests shorten it.
  property int confirmMs: 1800
  property bool copied: false
  property color tint: DesignTokens.wordmarkB
  property color symbolTint: tint
  readonly property string title: copied ? copiedTitle : idleTitle
  readonly property bool hovering: area.containsMouse

  implicitWidth: row.implicitWidth
  implicitHeight: row.implicitHeight
  Accessible.role: Accessible.Button
  Accessible.name: title

  function click() {
    copy()
    copied = true
    resetStep.createObject(button)
  }

  Component {
    id: resetStep
    Timer {
      interval: button.confirmMs
      running: true
      onTriggered: {
        button.copied = false
        destroy()
      }
    }
  }

  Row {
    id: row
    spacing: DesignTokens.spaceXS
    Symbol {
      anchors.verticalCenter: parent.verticalCenter
      name: button.copied ? "checkmark" : "doc.on.doc"
      size: DesignTokens.textSize("footnote")
      color: button.hovering ? DesignTokens.primary : button.symbolTint
    }
    AppText {
      anchors.verticalCenter: parent.verticalCenter
      role: "footnote"
      text: button.title
      color: button.hovering ? DesignTokens.primary : button.tint
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: button.click()
  }
}
