import QtQuick
import QtQuick.Shapes
import Tessarine

// The full-window progress shown while no report exists yet: a ring that
// fills with the scan's percentage and the engine's latest message, and a
// way to cancel. When the scan ended without a report (no engine, a crash,
// a timeout, a cancel) it says why and offers to try again.
Item {
  id: root
  property int progressPct: ReportStore.progressPct
  property string progressMsg: ReportStore.progressMsg
  property bool refreshing: ReportStore.isRefreshing
  property string errorMessage: ReportStore.errorMessage
  readonly property bool failed: !refreshing && errorMessage !== ""
  // A sliver of arc even at 0 %, so the ring reads as progress at once.
  readonly property real arcFraction: Math.max(progressPct / 100, 0.02)
  // The fraction drawn now, trailing arcFraction by its animation.
  readonly property alias drawnFraction: arc.fraction
  readonly property string message: progressMsg !== "" ? progressMsg : L10n.t("gui.scanning")
  readonly property alias messageItem: messageText

  readonly property bool layered: GraphicsInfo.api !== GraphicsInfo.Software

  Rectangle {
    anchors.fill: parent
    gradient: Gradient {
      GradientStop { position: 0; color: DesignTokens.bgTop }
      GradientStop { position: 1; color: DesignTokens.bgBottom }
    }
  }

  Column {
    objectName: "progress"
    anchors.centerIn: parent
    spacing: 24
    visible: !root.failed

    Item {
      id: ring
      objectName: "ring"
      width: 128
      height: 128
      anchors.horizontalCenter: parent.horizontalCenter

      SoftShadow {
        diameter: ring.width
        color: DesignTokens.brandB
        strength: 0.55
        blur: 20
        offsetY: 6
      }

      Shape {
        anchors.fill: parent
        antialiasing: true
        // A layered shape can go stale under the software renderer.
        layer.enabled: root.layered
        layer.samples: 4

        // The disc, brand gradient from top leading to bottom trailing.
        ShapePath {
          strokeColor: "transparent"
          fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: ring.width; y2: ring.height
            GradientStop { position: 0; color: DesignTokens.brandA }
            GradientStop { position: 1; color: DesignTokens.brandB }
          }
          PathAngleArc {
            centerX: 64; centerY: 64; radiusX: 64; radiusY: 64
            startAngle: 0; sweepAngle: 360
          }
        }
        // The track, inset by 6.
        ShapePath {
          fillColor: "transparent"
          strokeColor: DesignTokens.quaternary
          strokeWidth: 3
          PathAngleArc {
            centerX: 64; centerY: 64; radiusX: 58; radiusY: 58
            startAngle: 0; sweepAngle: 360
          }
        }
        // The progress, clockwise from the top.
        ShapePath {
          id: arc
          property real fraction: root.arcFraction
          Behavior on fraction { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
          fillColor: "transparent"
          strokeColor: DesignTokens.onAccent
          strokeWidth: 4
          capStyle: ShapePath.RoundCap
          PathAngleArc {
            centerX: 64; centerY: 64; radiusX: 58; radiusY: 58
            startAngle: -90; sweepAngle: 360 * arc.fraction
          }
        }
      }

      AppText {
        anchors.centerIn: parent
        text: root.progressPct + "%"
        color: DesignTokens.onAccent
        // Noto Sans and Noto Sans CJK both draw tabular figures by default.
        role: "title2"
        weight: Font.ExtraBold
      }
    }

    AppText {
      id: messageText
      anchors.horizontalCenter: parent.horizontalCenter
      width: Math.min(implicitWidth, 460, root.width - 40)
      text: root.message
      color: DesignTokens.brandTertiary
      role: "body"
      maximumLineCount: 1
      elide: Text.ElideMiddle
    }

    ActionButton {
      objectName: "cancelButton"
      anchors.horizontalCenter: parent.horizontalCenter
      visible: root.refreshing
      symbol: "stop.fill"
      text: L10n.t("desktop.scan.cancel")
      onClicked: ReportStore.cancel()
    }
  }

  Column {
    objectName: "failure"
    anchors.centerIn: parent
    width: Math.min(520, root.width - 48)
    spacing: DesignTokens.spaceL
    visible: root.failed

    Symbol {
      anchors.horizontalCenter: parent.horizontalCenter
      name: "exclamationmark.triangle.fill"
      size: 44
      color: DesignTokens.orange
    }
    AppText {
      width: parent.width
      text: L10n.t("desktop.error.title")
      role: "title3"
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.Wrap
    }
    AppText {
      objectName: "failureReason"
      width: parent.width
      text: root.errorMessage
      color: DesignTokens.secondary
      role: "body"
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.Wrap
      maximumLineCount: 4
      elide: Text.ElideRight
    }
    ActionButton {
      objectName: "retryButton"
      anchors.horizontalCenter: parent.horizontalCenter
      symbol: "arrow.clockwise"
      text: L10n.t("desktop.retry")
      onClicked: ReportStore.refresh()
    }
  }
}
