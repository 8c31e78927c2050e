import QtQuick
import QtQuick.Shapes
import Tessarine

// A blurred round shadow under a circle of `diameter`: a disc `blur` wider
// on every side whose radial fill holds `strength` to the circle's edge and
// then falls off smoothly to nothing. One shape, no effect module needed,
// and the software renderer draws it too. Place it where the circle is and
// shift it with `offsetX` / `offsetY`.
Shape {
  id: root
  property real diameter: 100
  property color color: DesignTokens.shadow
  property real strength: 0.5
  property real blur: 16
  property real offsetX: 0
  property real offsetY: 0

  readonly property real outer: diameter / 2 + blur
  readonly property real edge: (diameter / 2) / outer

  function tint(alpha) {
    return Qt.rgba(color.r, color.g, color.b, color.a * strength * alpha)
  }

  x: offsetX - blur
  y: offsetY - blur
  width: outer * 2
  height: outer * 2
  antialiasing: true

  ShapePath {
    strokeColor: "transparent"
    fillGradient: RadialGradient {
      centerX: root.outer; centerY: root.outer; centerRadius: root.outer
      focalX: root.outer; focalY: root.outer
      // A bell-like fall-off from the edge of the circle outwards.
      GradientStop { position: 0; color: root.tint(1) }
      GradientStop { position: root.edge - 0.04; color: root.tint(1) }
      GradientStop { position: root.edge + (1 - root.edge) * 0.25; color: root.tint(0.55) }
      GradientStop { position: root.edge + (1 - root.edge) * 0.5; color: root.tint(0.22) }
      GradientStop { position: root.edge + (1 - root.edge) * 0.75; color: root.tint(0.06) }
      GradientStop { position: 1; color: root.tint(0) }
    }
    PathAngleArc {
      centerX: root.outer; centerY: root.outer
      radiusX: root.outer; radiusY: root.outer
      startAngle: 0; sweepAngle: 360
    }
  }
}
