import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tessarine

// A sheet over the window: a modal popup that makes its view when opened and
// throws it away when closed, so each opening starts fresh. The view closes
// the sheet by emitting `dismissed()`; Escape closes it too.
Popup {
  id: sheet

  property Component view
  property var viewProperties: ({})
  readonly property Item item: loader.item

  parent: T.Overlay.overlay
  anchors.centerIn: parent
  modal: true
  focus: true
  padding: 0
  closePolicy: Popup.CloseOnEscape
  width: Math.min(Math.max(loader.implicitWidth, 380), parent ? parent.width - 40 : 720)
  height: Math.min(Math.max(loader.implicitHeight, 200), parent ? parent.height - 40 : 520)

  background: Rectangle {
    radius: DesignTokens.radiusSheet
    color: DesignTokens.sheetBackground
    border.color: DesignTokens.border
  }

  contentItem: Loader {
    id: loader
    active: false
    focus: true
    sourceComponent: sheet.view
    onLoaded: {
      for (const key in sheet.viewProperties)
        item[key] = sheet.viewProperties[key]
      item.forceActiveFocus()
    }
  }

  // The desktop's key for closing what is in front.
  Shortcut {
    sequences: [StandardKey.Close]
    enabled: sheet.opened
    onActivated: sheet.close()
  }

  Connections {
    target: loader.item
    ignoreUnknownSignals: true
    function onDismissed() { sheet.close() }
  }

  onAboutToShow: loader.active = true
  onClosed: loader.active = false
}
