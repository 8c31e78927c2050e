import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tessarine

// The sidebar's scan button. While a refresh runs over a shown report it
// carries the progress arc and percentage; clicked while a refresh runs, it
// cancels it. It flashes when a refresh ends.
Item {
  id: orb

  property bool completionFlash: false
  readonly property bool showsProgress: ReportStore.isRefreshing && ReportStore.hasReport
  property real arc: ReportStore.progressPct / 100

  implicitWidth: 92
  implicitHeight: 92
  readonly property string actionText: L10n.t(ReportStore.isRefreshing ? "desktop.scan.cancel" : "gui.refresh")
  // The percentage gives way to a stop mark under the pointer.
  readonly property bool offersCancel: orb.showsProgress && area.containsMouse
  Accessible.role: Accessible.Button
  Accessible.name: orb.actionText
  Behavior on arc { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

  Connections {
    target: ReportStore
    function onIsRefreshingChanged() {
      if (ReportStore.isRefreshing)
        return
      orb.completionFlash = true
      flashOff.restart()
    }
  }

  Timer {
    id: flashOff
    interval: 140
    onTriggered: orb.completionFlash = false
  }

  SoftShadow {
    diameter: orb.width
    color: DesignTokens.brandB
    strength: orb.completionFlash ? 0.9 : 0.55
    blur: orb.completionFlash ? 24 : 16
    offsetY: 6
    scale: body.scale
    Behavior on strength { NumberAnimation { duration: orb.completionFlash ? 70 : 500; easing.type: Easing.OutCubic } }
  }

  Rectangle {
    id: body
    anchors.fill: parent
    radius: width / 2
    scale: orb.completionFlash ? 1.07 : (area.pressed ? 0.96 : 1)
    Behavior on scale { NumberAnimation { duration: orb.completionFlash ? 70 : 500; easing.type: Easing.OutCubic } }
    gradient: Gradient {
      GradientStop { position: 0; color: DesignTokens.brandA }
      GradientStop { position: 1; color: DesignTokens.brandB }
    }
    border.color: DesignTokens.accentBorder
    border.width: 3
    opacity: !ReportStore.isRefreshing || orb.showsProgress ? 1 : 0.75

    Shape {
      anchors.fill: parent
      visible: orb.showsProgress
      ShapePath {
        strokeColor: DesignTokens.onAccent
        strokeWidth: 3
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
          centerX: body.width / 2
          centerY: body.height / 2
          radiusX: body.width / 2 - 1.5
          radiusY: body.height / 2 - 1.5
          startAngle: -90
          sweepAngle: 360 * Math.max(0, Math.min(1, orb.arc))
        }
      }
    }

    Symbol {
      anchors.centerIn: parent
      visible: orb.offersCancel
      name: "stop.fill"
      size: 28
      color: DesignTokens.onAccent
    }
    AppText {
      anchors.centerIn: parent
      visible: orb.showsProgress && !orb.offersCancel
      text: ReportStore.progressPct + "%"
      color: DesignTokens.onAccent
      role: "body"
      fixedSize: true
      weight: Font.Black
    }

    Column {
      anchors.centerIn: parent
      visible: !orb.showsProgress
      spacing: DesignTokens.spaceXXS
      Symbol {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "bolt.fill"
        size: 24
        bold: true
        color: DesignTokens.onAccent
      }
      AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: L10n.t("gui.scan")
        color: DesignTokens.onAccentSecondary
        role: "caption3"
        fixedSize: true
        weight: Font.DemiBold
      }
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: ReportStore.isRefreshing ? ReportStore.cancel() : ReportStore.refresh()
  }

  ToolTip.visible: area.containsMouse
  ToolTip.delay: 600
  ToolTip.text: orb.actionText
}
