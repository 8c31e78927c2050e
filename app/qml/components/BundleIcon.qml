import QtQuick
import Tessarine
Item { property string name; property real size: 32; width: size; height: size
  Symbol { anchors.centerIn: parent; name: "bolt.fill"; size: parent.size * 0.55 } }
