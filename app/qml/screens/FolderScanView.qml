import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The folder scan sheet: the engine's heaviest subfolders of one folder,
// two levels deep, largest first, each with a reveal button. One scan per
// opening; Escape or the close button dismisses it in every state.
SheetChrome {
  id: view

  property url folder

  // The folder as a local path for the engine ("file:///a%20b" → "/a b").
  readonly property string folderPath: localPath(folder)
  readonly property var report: query.finished && query.errorMessage === "" ? query.result : null
  readonly property string errorMessage: query.errorMessage
  readonly property var entries: report && report.entries ? report.entries : []
  // Rows beyond these are not shown: the list is for the heaviest few.
  readonly property int maxRows: 60
  property bool started: false

  function localPath(url) {
    const text = String(url)
    if (!text.startsWith("file://")) return text
    try {
      return decodeURIComponent(text.substring(7))
    } catch (e) {
      return text.substring(7)
    }
  }

  function startOnce() {
    if (started || folderPath === "") return
    started = true
    query.hotspots(view.folderPath, 2)
  }

  title: ReportFormat.tildePath(folderPath)
  titleElide: Text.ElideMiddle
  symbol: "folder.fill"
  symbolColor: DesignTokens.blue
  figure: report ? report.totalHuman : ""
  compact: true
  focus: true
  // The popup around closes on Escape too; handling it here keeps Escape
  // working whichever child holds the focus, and outside a popup.
  Keys.onEscapePressed: view.dismissed()

  // The presenter sets `folder` right after making the view; scan once the
  // view has its folder.
  Component.onCompleted: Qt.callLater(view.startOnce)
  onFolderPathChanged: Qt.callLater(view.startOnce)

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

  ColumnLayout {
    spacing: 0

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

      ListView {
        id: list
        objectName: "rows"
        visible: view.report !== null
        anchors.fill: parent
        anchors.margins: DesignTokens.space3XL
        clip: true
        spacing: DesignTokens.spaceXS
        boundsBehavior: Flickable.StopAtBounds
        model: Math.min(view.entries.length, view.maxRows)
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        delegate: RowLayout {
          id: row
          required property int index
          readonly property var entry: view.entries[index]

          objectName: "hotspotRow"
          width: list.width - 14
          spacing: DesignTokens.spaceL

          AppText {
            objectName: "rowSize"
            text: row.entry.bytesHuman
            color: DesignTokens.teal
            role: "body"
            horizontalAlignment: Text.AlignRight
            Layout.preferredWidth: view.sizeColumnWidth
          }
          // Depth shows as full-width spaces before the path: the rows stay
          // in size order, so the indentation marks depth, not a parent.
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
        }
      }

      Column {
        objectName: "loadingView"
        visible: view.report === null && view.errorMessage === ""
        anchors.centerIn: parent
        spacing: DesignTokens.spaceXL
        BusyIndicator {
          anchors.horizontalCenter: parent.horizontalCenter
          running: parent.visible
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
