import QtQuick
import QtQuick.Layouts
import Tessarine

// A folder's path as steps from the root (or from "~", the home folder)
// down; clicking a step asks for its folder. Scrolls to keep the deepest
// step in sight when the path is longer than the bar.
Flickable {
  id: bar

  property string path
  signal picked(string path)

  readonly property var crumbs: crumbsOf(path)

  function crumbsOf(path) {
    if (path === "") return []
    const shown = ReportFormat.tildePath(path)
    const home = shown.startsWith("~")
    let at = home ? ReportFormat.expandTilde("~") : ""
    const out = [{ label: home ? "~" : "/", path: home ? at : "/" }]
    const rest = (home ? shown.substring(1) : path).split("/").filter(p => p !== "")
    for (const part of rest) {
      at = at + "/" + part
      out.push({ label: part, path: at })
    }
    return out
  }

  clip: true
  contentWidth: crumbRow.implicitWidth
  contentHeight: crumbRow.implicitHeight
  implicitHeight: crumbRow.implicitHeight
  boundsBehavior: Flickable.StopAtBounds
  onContentWidthChanged: contentX = Math.max(0, contentWidth - width)
  onWidthChanged: contentX = Math.max(0, contentWidth - width)

  Row {
    id: crumbRow
    objectName: "crumbRow"
    spacing: DesignTokens.spaceXXS
    Repeater {
      model: bar.crumbs
      delegate: Row {
        id: crumb
        required property int index
        required property var modelData
        readonly property bool last: index === bar.crumbs.length - 1
        spacing: DesignTokens.spaceXXS
        Symbol {
          visible: crumb.index > 0
          anchors.verticalCenter: parent.verticalCenter
          name: "chevron.right"
          size: DesignTokens.scaled(14)
          color: DesignTokens.tertiary
        }
        AppText {
          objectName: "crumb"
          text: crumb.modelData.label
          role: "subheadline"
          weight: crumb.last ? Font.DemiBold : Font.Normal
          color: crumb.last || crumbArea.containsMouse ? DesignTokens.primary : DesignTokens.brandSecondary
          textFormat: Text.PlainText
          MouseArea {
            id: crumbArea
            anchors.fill: parent
            enabled: !crumb.last
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.picked(crumb.modelData.path)
          }
        }
      }
    }
  }
}
