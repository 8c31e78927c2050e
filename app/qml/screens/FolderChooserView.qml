import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Tessarine

// Picks the folder to scan: the folders inside the current one, in name
// order whatever their case. The scan button takes the highlighted folder,
// or the current folder when none is highlighted; a double click or Return
// goes into a folder, the path bar, Backspace and Alt+Left go back up, and
// Ctrl+H shows hidden folders, where much of a home's weight is kept.
SheetChrome {
  id: view

  // The folder shown, as a local path; the home folder at first.
  property string currentPath: ReportFormat.expandTilde("~")
  property bool showHidden: false
  // The highlighted folder's path, or empty.
  readonly property string highlighted: list.currentIndex >= 0 && list.currentItem
                                        ? list.currentItem.path : ""
  readonly property string chosenPath: highlighted !== "" ? highlighted : currentPath
  signal chosen(string path)

  function go(path) {
    if (path === "") return
    list.currentIndex = -1
    currentPath = path
  }

  function up() {
    if (currentPath === "/") return
    const cut = currentPath.lastIndexOf("/")
    go(cut <= 0 ? "/" : currentPath.substring(0, cut))
  }

  function choose() {
    const path = chosenPath
    view.chosen(path)
    view.dismissed()
  }

  title: L10n.t("gui.scan_folder")
  symbol: "folder.badge.gearshape"
  symbolColor: DesignTokens.blue
  compact: true
  focus: true
  implicitWidth: 640
  implicitHeight: 560
  Keys.onEscapePressed: view.dismissed()
  Keys.onPressed: (event) => {
    if (event.key === Qt.Key_Backspace
        || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))) {
      view.up()
      event.accepted = true
    } else if (event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier)) {
      view.showHidden = !view.showHidden
      event.accepted = true
    }
  }

  FolderListModel {
    id: folders
    folder: "file://" + encodeURI(view.currentPath)
    showFiles: false
    showDirs: true
    showDotAndDotDot: false
    showHidden: view.showHidden
    // One order for "apple", "Banana" and "cherry", as file managers list them.
    sortCaseSensitive: false
    sortField: FolderListModel.Name
  }

  ColumnLayout {
    spacing: DesignTokens.spaceM

    RowLayout {
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.space3XL
      Layout.rightMargin: DesignTokens.space3XL
      Layout.topMargin: DesignTokens.spaceM
      spacing: DesignTokens.spaceXS
      SymbolButton {
        objectName: "upButton"
        symbol: "arrow.up"
        symbolSize: 16
        enabled: view.currentPath !== "/"
        help: L10n.t("desktop.folder.up")
        onClicked: view.up()
      }
      PathBar {
        objectName: "pathBar"
        path: view.currentPath
        Layout.fillWidth: true
        onPicked: (path) => view.go(path)
      }
      SymbolButton {
        objectName: "hiddenButton"
        symbol: view.showHidden ? "eye" : "eye.slash.fill"
        symbolSize: 16
        help: L10n.t("desktop.chooser.hidden")
        onClicked: view.showHidden = !view.showHidden
      }
    }

    ListView {
      id: list
      objectName: "folders"
      Layout.fillWidth: true
      Layout.fillHeight: true
      Layout.leftMargin: DesignTokens.space3XL
      Layout.rightMargin: DesignTokens.space3XL
      clip: true
      focus: true
      currentIndex: -1
      keyNavigationEnabled: true
      highlightMoveDuration: 0
      boundsBehavior: Flickable.StopAtBounds
      model: folders
      ScrollBar.vertical: ScrollBar {}
      highlight: Rectangle {
        radius: DesignTokens.radiusS
        color: DesignTokens.fillSelected
      }
      Keys.onReturnPressed: currentIndex >= 0 ? view.go(currentItem.path) : view.choose()
      Keys.onEnterPressed: currentIndex >= 0 ? view.go(currentItem.path) : view.choose()

      delegate: Item {
        id: row
        required property int index
        required property string fileName
        required property string filePath
        readonly property string path: filePath
        objectName: "folderRow"
        width: ListView.view.width
        implicitHeight: name.implicitHeight + DesignTokens.spaceS * 2

        RowLayout {
          anchors.fill: parent
          anchors.leftMargin: DesignTokens.spaceS
          anchors.rightMargin: DesignTokens.spaceS
          spacing: DesignTokens.spaceM
          Symbol { name: "folder.fill"; size: DesignTokens.scaled(18); color: DesignTokens.blue }
          AppText {
            id: name
            text: row.fileName
            role: "body"
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            Layout.fillWidth: true
          }
        }
        MouseArea {
          anchors.fill: parent
          onClicked: {
            list.currentIndex = row.index
            list.forceActiveFocus()
          }
          onDoubleClicked: view.go(row.path)
        }
      }

      AppText {
        objectName: "emptyNote"
        visible: folders.status === FolderListModel.Ready && folders.count === 0
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        text: L10n.t("desktop.chooser.empty")
        color: DesignTokens.secondary
        role: "subheadline"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
      }
    }

    RowLayout {
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.space3XL
      Layout.rightMargin: DesignTokens.space3XL
      Layout.bottomMargin: DesignTokens.spaceXL
      spacing: DesignTokens.spaceL
      PathText {
        objectName: "chosenPath"
        path: view.chosenPath
        color: DesignTokens.secondary
        role: "footnote"
        Layout.fillWidth: true
      }
      ActionButton {
        objectName: "scanButton"
        symbol: "folder.badge.gearshape"
        text: L10n.t("gui.scan_folder")
        onClicked: view.choose()
      }
    }
  }
}
