import QtQml
import QtQuick
import QtQuick.Controls
import Tessarine

// The one window. Its content is made once: a change of language or text
// size re-evaluates the texts and sizes bound to them in place, so the tab,
// the scroll places and an open sheet stay as they were.
ApplicationWindow {
  id: window

  // The chosen tab shows its report (or, for the special check, its own
  // record): what a screenshot waits for.
  readonly property bool reportShown: ScanApproval.approved && content.screenShown

  width: 980
  height: 680
  minimumWidth: 760
  minimumHeight: 520
  visible: true
  title: "Tessarine"
  color: DesignTokens.bgBottom

  // The controls' palette, dark like the app: plain buttons, menus, context
  // menus, tooltips, scroll bars and spinners take their colours from it,
  // and popups inherit it from the window.
  palette {
    window: DesignTokens.sheetBackground
    windowText: DesignTokens.primary
    base: Qt.darker(DesignTokens.sheetBackground, 1.3)
    alternateBase: DesignTokens.sheetBackground
    text: DesignTokens.primary
    placeholderText: DesignTokens.tertiary
    button: Qt.lighter(DesignTokens.sheetBackground, 1.6)
    buttonText: DesignTokens.primary
    brightText: DesignTokens.primary
    highlight: DesignTokens.brandA
    highlightedText: DesignTokens.onAccent
    link: DesignTokens.wordmarkA
    toolTipBase: Qt.lighter(DesignTokens.sheetBackground, 1.35)
    toolTipText: DesignTokens.primary
    light: Qt.lighter(DesignTokens.sheetBackground, 2.2)
    midlight: Qt.lighter(DesignTokens.sheetBackground, 1.8)
    mid: Qt.lighter(DesignTokens.sheetBackground, 1.5)
    shadow: DesignTokens.shadow
  }

  ContentView {
    id: content
    anchors.fill: parent
    tab: Navigation.current
  }

  // The desktop's keys. Quit works everywhere; the others belong to the
  // window and wait while a sheet is open (a sheet has its own Ctrl+W and,
  // for a folder, F5).
  Shortcut {
    objectName: "quitShortcut"
    // Written out: the standard Quit key is empty where the platform's
    // theme has no key table (as off screen), and Ctrl+Q is this desktop's.
    sequence: "Ctrl+Q"
    context: Qt.ApplicationShortcut
    onActivated: Qt.quit()
  }
  Shortcut {
    sequences: [StandardKey.Refresh]
    enabled: ScanApproval.approved
    onActivated: ReportStore.refresh()
  }
  Instantiator {
    model: Navigation.tabs
    delegate: Shortcut {
      required property int index
      required property var modelData
      sequence: "Ctrl+" + (index + 1)
      enabled: ScanApproval.approved
      onActivated: Navigation.show(modelData.name)
    }
  }
}
