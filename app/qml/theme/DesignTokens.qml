pragma Singleton
import QtQuick

// Colours, the font family and the text scale every view draws with.
// `factor` and `fontFamily` are bound by the window to the stores; a
// singleton here cannot import the module it belongs to.
QtObject {
  readonly property color bgTop: Qt.rgba(0.055, 0.07, 0.17, 1)
  readonly property color bgBottom: Qt.rgba(0.1, 0.09, 0.27, 1)
  readonly property color brandA: Qt.rgba(0.25, 0.48, 1.0, 1)
  readonly property color brandB: Qt.rgba(0.52, 0.32, 0.98, 1)
  readonly property color wordmarkA: Qt.rgba(0.45, 0.68, 1.0, 1)
  readonly property color wordmarkB: Qt.rgba(0.72, 0.55, 1.0, 1)
  readonly property color teal: "#6ac4dc"
  readonly property color orange: "#ff9f0a"
  readonly property color purple: "#bf5af2"
  readonly property color blue: "#0a84ff"
  readonly property color red: "#ff453a"
  readonly property color primary: "white"
  readonly property color secondary: Qt.rgba(1, 1, 1, 0.6)
  property string fontFamily: "Noto Sans"
  property real factor: 1
  function scaled(size) { return size * factor }
}
