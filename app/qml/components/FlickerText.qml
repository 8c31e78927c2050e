import QtQuick
import Tessarine

// Text filled with the wordmark gradient (leading to trailing) that dims to
// 0.12 for a moment every few seconds, like a sign with a loose wire.
//
// The gradient is painted on a Canvas: a Text has no gradient fill, and the
// usual mask effects need Qt5Compat or a shader, neither of which the
// software renderer (used headless) can draw. The loop runs only while the
// item is visible and dies with it.
Item {
  id: root
  property string text
  // Off time between flickers; tests shorten it.
  property int dimInterval: 7000
  // True from the start of a flicker until the light comes back on.
  readonly property bool dim: flicker.dimmed
  readonly property real fontSize: 17

  // Sized and aligned like a Text in the same font, so it sits on one
  // baseline beside one.
  implicitWidth: Math.ceil(metrics.advanceWidth)
  implicitHeight: Math.ceil(fontMetrics.height)
  baselineOffset: fontMetrics.ascent

  FontMetrics {
    id: fontMetrics
    font: metrics.font
  }
  TextMetrics {
    id: metrics
    text: root.text
    font.family: DesignTokens.fontFamily
    font.pixelSize: root.fontSize
    font.bold: true
  }

  Canvas {
    id: canvas
    objectName: "canvas"
    anchors.fill: parent
    // Repaint whenever what is drawn changes.
    readonly property var paintKey: [root.text, metrics.font.family, width, height]
    onPaintKeyChanged: requestPaint()
    onPaint: {
      const ctx = getContext("2d")
      ctx.reset()
      const fill = ctx.createLinearGradient(0, 0, width, 0)
      fill.addColorStop(0, DesignTokens.wordmarkA)
      fill.addColorStop(1, DesignTokens.wordmarkB)
      ctx.fillStyle = fill
      ctx.font = "bold " + root.fontSize + "px \"" + metrics.font.family + "\""
      ctx.textBaseline = "alphabetic"
      ctx.fillText(root.text, 0, fontMetrics.ascent)
    }
  }

  SequentialAnimation {
    id: flicker
    property bool dimmed: false
    running: root.visible && root.text !== ""
    loops: Animation.Infinite
    PauseAnimation { duration: root.dimInterval }
    PropertyAction { target: flicker; property: "dimmed"; value: true }
    NumberAnimation { target: canvas; property: "opacity"; to: 0.12; duration: 70; easing.type: Easing.InQuad }
    PauseAnimation { duration: 110 }
    PropertyAction { target: flicker; property: "dimmed"; value: false }
    NumberAnimation { target: canvas; property: "opacity"; to: 1; duration: 300; easing.type: Easing.OutQuad }
    // Hidden mid-flicker: come back fully lit.
    onRunningChanged: if (!running) { dimmed = false; canvas.opacity = 1 }
  }
}
