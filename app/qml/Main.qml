import QtQuick
import QtQuick.Controls
import Tessarine

// The one window. Its content is rebuilt from scratch whenever the language
// or the text scale changes: the Repeater's single model entry is that pair,
// so a change makes a new ContentView and every text and size is read anew.
ApplicationWindow {
  id: window

  property string initialTab: "overview"
  // The chosen tab shows its report (or, for the special check, its own
  // record): what a screenshot waits for.
  readonly property bool reportShown: ScanApproval.approved && contents.count > 0
                                      && contents.itemAt(0) !== null && contents.itemAt(0).screenShown

  width: 980
  height: 680
  minimumWidth: 760
  minimumHeight: 520
  visible: true
  title: "Tessarine"
  color: DesignTokens.bgBottom

  Repeater {
    id: contents
    model: [LocaleStore.lang + "-" + ScaleStore.factor]
    delegate: ContentView {
      width: window.contentItem.width
      height: window.contentItem.height
      tab: window.initialTab
    }
  }
}
