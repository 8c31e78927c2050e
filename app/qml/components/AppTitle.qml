import QtQuick
import Tessarine

// "Tessa" in white beside the flickering "rine".
Row {
  property real size: 17
  spacing: 0
  Text {
    text: "Tessa"
    color: "white"
    font.family: DesignTokens.fontFamily
    font.pixelSize: parent.size
    font.weight: Font.Black
  }
  FlickerText {
    text: "rine"
    pixelSize: parent.size
  }
}
