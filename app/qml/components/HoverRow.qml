import QtQuick
import QtQuick.Controls
import Tessarine

// A clickable row: its content padded 8 × 5 on a rounded rectangle that
// lights up under the pointer, the whole rectangle being the hit area.
Item {
  id: row

  property string help
  readonly property bool hovering: area.containsMouse
  default property alias content: holder.data
  signal clicked()

  // The content's natural width, not its laid-out one: the content takes the
  // row's width, so measuring that would only measure the row itself.
  implicitWidth: {
    let widest = 0
    for (let i = 0; i < holder.children.length; ++i)
      widest = Math.max(widest, holder.children[i].implicitWidth)
    return widest + 16
  }
  implicitHeight: holder.childrenRect.height + 10
  Accessible.role: Accessible.Button
  Accessible.name: help

  Rectangle {
    anchors.fill: parent
    radius: DesignTokens.radiusS
    color: row.hovering ? DesignTokens.fillHover : "transparent"
  }

  // Children take the row's inner width, so a flexible layout inside fills it.
  Item {
    id: holder
    x: 8
    y: 5
    width: row.width - 16
    height: row.height - 10
    onChildrenChanged: {
      for (let i = 0; i < children.length; ++i)
        children[i].width = Qt.binding(() => holder.width)
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: row.clicked()
  }

  ToolTip.visible: help !== "" && area.containsMouse
  ToolTip.delay: 600
  ToolTip.text: help
}
