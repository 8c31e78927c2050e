import QtQuick
import Tessarine

// Text filled with the wordmark gradient (leading to trailing) that dims to
// 0.12 for a moment every few seconds, like a sign with a loose wire.
//
// The loop runs only while the item is visible and dies with it.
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

  // One rich text whose letters step from wordmarkA to wordmarkB: a Text
  // has no gradient fill, the mask effects need Qt5Compat or shaders the
  // software renderer lacks, and a Canvas keeps paint engines alive past
  // its item in this Qt. Shaping and kerning stay those of one text.
  Text {
    id: canvas
    objectName: "canvas"
    anchors.fill: parent
    textFormat: Text.StyledText
    font: metrics.font
    text: root.gradientText(root.text)
  }

  function hex(c) {
    const part = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
    return "#" + part(c.r) + part(c.g) + part(c.b)
  }

  function gradientText(plain) {
    const a = DesignTokens.wordmarkA
    const b = DesignTokens.wordmarkB
    const letters = Array.from(plain)
    let out = ""
    for (let i = 0; i < letters.length; ++i) {
      const t = letters.length > 1 ? i / (letters.length - 1) : 0
      const c = Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1)
      const ch = letters[i].replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      out += "<font color=\"" + hex(c) + "\">" + ch + "</font>"
    }
    return out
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
