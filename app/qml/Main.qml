import QtQuick
import QtQuick.Controls

ApplicationWindow {
  width: 980; height: 680; visible: true; title: "Tessarine"
  Text { anchors.centerIn: parent; font.family: "Material Icons"; text: "bolt"; font.pixelSize: 64 }
}
