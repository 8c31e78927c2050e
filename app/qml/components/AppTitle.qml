import QtQuick
import Tessarine

// "Tessa" in white beside the flickering "rine".
Row {
  property real size: 17
  spacing: 0
  AppText {
    text: "Tessa"
    font.pixelSize: parent.size
    weight: Font.Black
  }
  // The sidebar's title flickers at its fixed size; a larger one (the
  // first-run screen) stays lit.
  FlickerText {
    visible: parent.size === 17
    text: "rine"
  }
  AppText {
    visible: parent.size !== 17
    text: "rine"
    color: DesignTokens.wordmarkB
    font.pixelSize: parent.size
    weight: Font.Black
  }
}
