import QtQuick
import QtQuick.Shapes
import Tessarine

// The first slices of the type list as a ring, each sector's angle in
// proportion to its bytes, a thin gap between sectors; the shown total in the
// hole.
Item {
  id: donut

  property var types: []
  readonly property var sectors: OverviewFigures.donutSectors(types)
  readonly property real outer: Math.min(width, height) / 2
  readonly property real inner: outer * 0.64
  // Half the gap between two sectors, the same width at every radius, and
  // the radius of the sectors' corners.
  readonly property real halfGap: 0.75
  readonly property real corner: 3

  implicitWidth: 200
  implicitHeight: 200

  // A point `along` the ray at `degrees` (clockwise from the top) and
  // `across` it, positive clockwise, as SVG coordinates.
  function at(along, across, degrees) {
    const a = degrees * Math.PI / 180
    return (donut.width / 2 + along * Math.sin(a) + across * Math.cos(a)).toFixed(3) + " "
         + (donut.height / 2 - along * Math.cos(a) + across * Math.sin(a)).toFixed(3)
  }
  function point(radius, degrees) { return at(radius, 0, degrees) }
  function deg(radians) { return radians * 180 / Math.PI }

  // SVG path of one sector, clockwise from the top: its straight edges are
  // halfGap from the rays that bound it, its four corners rounded. A sector
  // too thin for its gap draws nothing; one that takes the whole ring is a
  // full ring.
  function sectorPath(start, sweep) {
    const R = outer, r = inner, h = halfGap, c = corner
    if (R <= 0)
      return ""
    if (sweep >= 359.999) {
      return "M " + point(R, 0) + " A " + R + " " + R + " 0 1 1 " + point(R, 180)
           + " A " + R + " " + R + " 0 1 1 " + point(R, 360) + " Z"
           + " M " + point(r, 0) + " A " + r + " " + r + " 0 1 0 " + point(r, 180)
           + " A " + r + " " + r + " 0 1 0 " + point(r, 360) + " Z"
    }
    const end = start + sweep
    // Each corner circle touches an edge and an arc: its centre lies c
    // inside the arc and h + c beside the ray.
    const outerTurn = deg(Math.asin(Math.min(1, (h + c) / (R - c))))
    const innerTurn = deg(Math.asin(Math.min(1, (h + c) / (r + c))))
    if (sweep > 2 * outerTurn && sweep > 2 * innerTurn) {
      const outerAlong = (R - c) * Math.cos(outerTurn * Math.PI / 180)
      const innerAlong = (r + c) * Math.cos(innerTurn * Math.PI / 180)
      const o0 = start + outerTurn, o1 = end - outerTurn
      const i0 = start + innerTurn, i1 = end - innerTurn
      const bend = " A " + c + " " + c + " 0 0 1 "
      return "M " + at(outerAlong, h, start)
           + bend + point(R, o0)
           + " A " + R + " " + R + " 0 " + (o1 - o0 > 180 ? 1 : 0) + " 1 " + point(R, o1)
           + bend + at(outerAlong, -h, end)
           + " L " + at(innerAlong, -h, end)
           + bend + point(r, i1)
           + " A " + r + " " + r + " 0 " + (i1 - i0 > 180 ? 1 : 0) + " 0 " + point(r, i0)
           + bend + at(innerAlong, h, start)
           + " Z"
    }
    // Too thin for rounded corners: square ones.
    const outerCut = deg(Math.asin(Math.min(1, h / R)))
    const innerCut = deg(Math.asin(Math.min(1, h / r)))
    const o0 = start + outerCut, o1 = end - outerCut
    if (o1 <= o0)
      return ""
    let i0 = start + innerCut, i1 = end - innerCut
    if (i1 < i0)
      i0 = i1 = start + sweep / 2
    return "M " + point(R, o0)
         + " A " + R + " " + R + " 0 " + (o1 - o0 > 180 ? 1 : 0) + " 1 " + point(R, o1)
         + " L " + point(r, i1)
         + " A " + r + " " + r + " 0 " + (i1 - i0 > 180 ? 1 : 0) + " 0 " + point(r, i0)
         + " Z"
  }

  Repeater {
    model: donut.sectors.length

    Shape {
      id: sector
      required property int index
      readonly property var info: donut.sectors[index]
      readonly property color tint: TypeStyle.color(info.key)

      objectName: "sector"
      anchors.fill: parent
      // A layered Shape can go stale under the software renderer.
      layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
      layer.samples: 4

      ShapePath {
        strokeColor: "transparent"
        fillRule: ShapePath.OddEvenFill
        fillGradient: LinearGradient {
          x1: 0; y1: 0
          x2: donut.width; y2: donut.height
          GradientStop { position: 0; color: Qt.lighter(sector.tint, 1.25) }
          GradientStop { position: 1; color: sector.tint }
        }
        PathSvg { path: donut.sectorPath(sector.info.start, sector.info.sweep) }
      }
    }
  }

  Column {
    anchors.centerIn: parent
    spacing: DesignTokens.spaceXXS
    AppText {
      objectName: "donutTotal"
      anchors.horizontalCenter: parent.horizontalCenter
      text: ReportFormat.gigabytes(OverviewFigures.totalBytes((donut.types || []).slice(0, OverviewFigures.typeSlices)))
      role: "body"
      weight: Font.Bold
    }
    AppText {
      anchors.horizontalCenter: parent.horizontalCenter
      width: Math.min(implicitWidth, donut.inner * 1.8)
      horizontalAlignment: Text.AlignHCenter
      text: L10n.t("report.section.types")
      color: DesignTokens.secondary
      role: "caption"
      elide: Text.ElideRight
    }
  }
}
