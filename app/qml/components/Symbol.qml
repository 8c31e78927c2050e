import QtQuick
Text { property string name; property real size: 16; property bool bold: false
  font.family: "Material Icons"; font.pixelSize: size; color: "white"; text: "bolt" }
