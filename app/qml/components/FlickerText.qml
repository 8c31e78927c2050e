import QtQuick
import Tessarine
Text { property real pixelSize: 17; font.bold: true; font.pixelSize: pixelSize; color: DesignTokens.wordmarkA }
