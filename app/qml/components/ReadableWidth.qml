import QtQuick

// Holds its content at most `maxWidth` wide, centred in the width it gets.
// Content is laid out inside `column`'s bounds (anchor to its parent).
Item {
  id: root
  default property alias content: column.data
  property real maxWidth: 1180
  readonly property real contentWidth: column.width

  implicitHeight: column.childrenRect.height

  Item {
    id: column
    width: Math.min(root.width, root.maxWidth)
    height: root.height
    anchors.horizontalCenter: parent.horizontalCenter
  }
}
