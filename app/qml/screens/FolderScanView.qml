import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The folder scan sheet: the engine's heaviest subfolders of one folder, two
// levels deep, largest first, as tiles and as rows. A tile, a row's arrow,
// a double click or Return goes into a folder; the path bar, Backspace and
// Alt+Left go back up; F5 scans again. Rows reveal their folder or collect
// it. Escape or the close button dismisses the sheet in every state.
SheetChrome {
  id: view

  // The folder chosen in the file dialog.
  property url folder
  // The folder on screen: the chosen one, or one gone into from it.
  property string currentPath: ""

  // The folder as a local path for the engine ("file:///a%20b" → "/a b").
  readonly property string folderPath: localPath(folder)
  readonly property var report: query.finished && query.errorMessage === "" ? query.result : null
  readonly property string errorMessage: query.errorMessage
  readonly property var entries: report && report.entries ? report.entries : []
  // The direct subfolders, the treemap's tiles.
  readonly property var children: entries.filter(e => Number(e.depth) === 1)
  // Rows beyond these are not shown: the list is for the heaviest few.
  readonly property int maxRows: 60
  readonly property int hiddenRows: Math.max(entries.length - maxRows, 0)

  function localPath(url) {
    const text = String(url)
    if (!text.startsWith("file://")) return text
    try {
      return decodeURIComponent(text.substring(7))
    } catch (e) {
      return text.substring(7)
    }
  }

  function parentOf(path) {
    if (path === "/" || path === "") return ""
    const cut = path.lastIndexOf("/")
    return cut <= 0 ? "/" : path.substring(0, cut)
  }

  function scan() {
    if (currentPath === "") return
    query.hotspots(currentPath, 2)
  }

  function go(path) {
    if (path === "" || path === currentPath) return
    currentPath = path
    list.currentIndex = -1
    scan()
  }

  function up() { go(parentOf(currentPath)) }

  title: ReportFormat.tildePath(currentPath)
  titleElide: Text.ElideMiddle
  symbol: "folder.fill"
  symbolColor: DesignTokens.blue
  figure: report ? report.totalHuman : ""
  compact: true
  focus: true
  implicitWidth: 820
  implicitHeight: 640
  // The popup around closes on Escape too; handling it here keeps Escape
  // working whichever child holds the focus, and outside a popup.
  Keys.onEscapePressed: view.dismissed()
  Keys.onPressed: (event) => {
    const back = event.key === Qt.Key_Backspace
        || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))
    if (back) {
      view.up()
      event.accepted = true
    }
  }

  Shortcut {
    sequences: [StandardKey.Refresh]
    onActivated: view.scan()
  }

  // The presenter sets `folder` right after making the view; scan once the
  // view has its folder.
  onFolderPathChanged: if (currentPath === "") Qt.callLater(() => view.go(view.folderPath))
  Component.onCompleted: if (currentPath === "") Qt.callLater(() => view.go(view.folderPath))

  // The size column is 84 wide where sizes are set in a narrow face; ours
  // is wider, so the column grows to hold the widest size the engine writes.
  TextMetrics {
    id: widestSize
    font.family: DesignTokens.fontFamily
    font.pixelSize: DesignTokens.textSize("body")
    text: "999.99 MB"
  }
  readonly property real sizeColumnWidth: Math.ceil(Math.max(DesignTokens.scaled(84),
                                                             widestSize.advanceWidth))

  EngineQuery { id: query }
  // What the user moves to the Trash from here or elsewhere leaves the rows.
  Connections {
    target: ReportStore
    function onPathsMoved(paths) { query.dropPaths(paths) }
  }

  ColumnLayout {
    spacing: DesignTokens.spaceM

    // The path bar: each step goes back to its folder.
    RowLayout {
      objectName: "pathBar"
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.space3XL
      Layout.rightMargin: DesignTokens.space3XL
      Layout.topMargin: DesignTokens.spaceM
      spacing: DesignTokens.spaceXS

      SymbolButton {
        objectName: "upButton"
        symbol: "arrow.up"
        symbolSize: 16
        enabled: view.currentPath !== "/" && view.currentPath !== ""
        help: L10n.t("desktop.folder.up")
        onClicked: view.up()
      }
      PathBar {
        path: view.currentPath
        Layout.fillWidth: true
        onPicked: (path) => view.go(path)
      }
      SymbolButton {
        objectName: "rescanButton"
        symbol: "arrow.clockwise"
        symbolSize: 16
        help: L10n.t("desktop.folder.rescan")
        onClicked: view.scan()
      }
    }

    Item {
      Layout.fillWidth: true
      Layout.fillHeight: true

      RowLayout {
        objectName: "errorView"
        visible: view.errorMessage !== ""
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        spacing: DesignTokens.spaceM
        Symbol {
          name: "exclamationmark.triangle.fill"
          size: DesignTokens.scaled(20)
          color: DesignTokens.orange
          Layout.alignment: Qt.AlignTop
        }
        AppText {
          objectName: "errorText"
          text: ReportFormat.lastLine(view.errorMessage)
          color: DesignTokens.orange
          role: "subheadline"
          wrapMode: Text.Wrap
          textFormat: Text.PlainText
          Layout.fillWidth: true
        }
      }

      ColumnLayout {
        visible: view.report !== null
        anchors.fill: parent
        anchors.leftMargin: DesignTokens.space3XL
        anchors.rightMargin: DesignTokens.space3XL
        anchors.bottomMargin: DesignTokens.spaceL
        spacing: DesignTokens.spaceL

        // The folder's direct subfolders by area; a tile goes in.
        TreemapView {
          objectName: "treemap"
          visible: view.children.length > 0
          entries: view.children
          revealsOnClick: false
          Layout.fillWidth: true
          Layout.preferredHeight: Math.round(parent.height * 0.36)
          onTileClicked: (entry) => view.go(entry.path)
        }

        ListView {
          id: list
          objectName: "rows"
          Layout.fillWidth: true
          Layout.fillHeight: true
          clip: true
          focus: true
          currentIndex: -1
          keyNavigationEnabled: true
          spacing: DesignTokens.spaceXXS
          boundsBehavior: Flickable.StopAtBounds
          model: Math.min(view.entries.length, view.maxRows)
          ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
          highlightMoveDuration: 0
          highlight: Rectangle {
            radius: DesignTokens.radiusS
            color: DesignTokens.fillSelected
          }
          Keys.onReturnPressed: if (currentIndex >= 0) view.go(view.entries[currentIndex].path)
          Keys.onEnterPressed: if (currentIndex >= 0) view.go(view.entries[currentIndex].path)

          delegate: Item {
            id: row
            required property int index
            readonly property var entry: view.entries[index]

            objectName: "hotspotRow"
            width: list.width - 14
            implicitHeight: line.implicitHeight + DesignTokens.spaceXS * 2

            MouseArea {
              anchors.fill: parent
              acceptedButtons: Qt.LeftButton
              onClicked: {
                list.currentIndex = row.index
                list.forceActiveFocus()
              }
              onDoubleClicked: view.go(row.entry.path)
            }

            RowLayout {
              id: line
              anchors.verticalCenter: parent.verticalCenter
              x: DesignTokens.spaceXS
              width: parent.width - 2 * DesignTokens.spaceXS
              spacing: DesignTokens.spaceL

              AppText {
                objectName: "rowSize"
                text: row.entry.bytesHuman
                color: DesignTokens.teal
                role: "body"
                horizontalAlignment: Text.AlignRight
                Layout.preferredWidth: view.sizeColumnWidth
              }
              // Depth shows as full-width spaces before the path: the rows
              // stay in size order, so the indentation marks depth, not a
              // parent.
              AppText {
                objectName: "indent"
                text: "\u3000".repeat(Math.max(Number(row.entry.depth) - 1, 0))
                visible: text !== ""
                role: "body"
              }
              PathText {
                objectName: "rowPath"
                path: row.entry.path
                Layout.fillWidth: true
              }
              SymbolButton {
                objectName: "revealButton"
                symbol: "magnifyingglass.circle"
                symbolSize: 16
                help: L10n.t("desktop.reveal")
                onClicked: Reveal.revealInFinder(row.entry.path)
              }
              SymbolButton {
                objectName: "collectButton"
                // Reading count ties the binding to every change of the basket.
                readonly property bool held: BasketStore.count >= 0 && BasketStore.contains(row.entry.path)
                symbol: held ? "basket.fill" : "basket"
                symbolSize: 16
                help: L10n.t(held ? "basket.remove" : "basket.add")
                onClicked: held ? BasketStore.remove(row.entry.path)
                                : BasketStore.add({ path: row.entry.path, bytes: row.entry.bytes,
                                                    bytesHuman: row.entry.bytesHuman })
              }
              SymbolButton {
                objectName: "enterButton"
                symbol: "chevron.right"
                symbolSize: 18
                help: L10n.t("desktop.folder.enter")
                onClicked: view.go(row.entry.path)
              }
            }
          }

          footer: AppText {
            objectName: "moreRow"
            visible: view.hiddenRows > 0
            height: visible ? implicitHeight + DesignTokens.spaceL : 0
            width: list.width - 14
            topPadding: DesignTokens.spaceS
            leftPadding: view.sizeColumnWidth + DesignTokens.spaceL + DesignTokens.spaceXS
            text: L10n.format("desktop.more", [ReportFormat.grouped(view.hiddenRows)])
            color: DesignTokens.secondary
            role: "footnote"
          }
        }
      }

      Column {
        objectName: "loadingView"
        visible: view.report === null && view.errorMessage === ""
        anchors.centerIn: parent
        spacing: DesignTokens.spaceXL
        BusyIndicator {
          id: spinner
          anchors.horizontalCenter: parent.horizontalCenter
          running: parent.visible
          palette.dark: DesignTokens.brandSecondary
        }
        AppText {
          anchors.horizontalCenter: parent.horizontalCenter
          text: L10n.t("gui.scanning")
          color: DesignTokens.secondary
          role: "subheadline"
        }
      }
    }
  }
}
