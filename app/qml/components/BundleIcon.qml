import QtQuick
import Tessarine

// A picture of the app's own art (art/<name>.svg) fitted in a size × size
// square; when there is no such picture, a bold bolt at 0.55 of the size.
Item {
  id: root
  property string name
  property real size: 32
  // The art's corners rounded by this radius (0: square).
  property real cornerRadius: 0
  // True while the art itself is shown rather than the bolt.
  readonly property bool showsArt: art.valid

  implicitWidth: size
  implicitHeight: size

  SvgIcon {
    id: art
    anchors.fill: parent
    source: root.name === "" ? "" : ":/qt/qml/Tessarine/art/" + root.name + ".svg"
    visible: root.showsArt
    cornerRadius: root.cornerRadius
  }

  Symbol {
    id: fallback
    objectName: "fallback"
    anchors.centerIn: parent
    visible: !root.showsArt
    name: "bolt.fill"
    bold: true
    size: root.size * 0.55
  }
}
