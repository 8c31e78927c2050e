import QtQuick
import QtQuick.Layouts
import Tessarine

// The sidebar on the left; on the right the toolbar with the status line
// above the screen of the chosen tab.
Item {
  id: layout

  property string tab: "overview"
  readonly property bool screenShown: frame.shown
  signal tabPicked(string name)
  signal folderChosen(url folder)
  signal basketOpened()

  RowLayout {
    anchors.fill: parent
    spacing: 0

    Sidebar {
      Layout.fillHeight: true
      Layout.preferredWidth: 208
      tab: layout.tab
      onTabPicked: (name) => layout.tabPicked(name)
    }

    ColumnLayout {
      Layout.fillWidth: true
      Layout.fillHeight: true
      spacing: 0

      Toolbar {
        Layout.fillWidth: true
        onFolderChosen: (folder) => layout.folderChosen(folder)
        onBasketOpened: layout.basketOpened()
      }

      ReportFrame {
        id: frame
        objectName: "screen"
        Layout.fillWidth: true
        Layout.fillHeight: true
        tab: layout.tab
      }
    }
  }
}
