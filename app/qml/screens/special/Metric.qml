import QtQuick
import QtQuick.Layouts
import Tessarine

// One figure of a receipt column: its label, then the value with an
// optional rate beside it on the same baseline. The emphasised figure is
// the one the user pays for, large and red.
ColumnLayout {
  id: metric

  property string label
  property string value
  // A rate per minute, or undefined for none.
  property var rate
  property string unit
  property bool emphasis: false

  spacing: 1

  AppText {
    text: metric.label
    color: DesignTokens.secondary
    role: "footnote"
    wrapMode: Text.WordWrap
    Layout.fillWidth: true
  }

  RowLayout {
    spacing: DesignTokens.spaceS
    Layout.fillWidth: true

    AppText {
      objectName: "value"
      text: metric.value
      color: metric.emphasis ? DesignTokens.red : DesignTokens.primary
      font.pixelSize: DesignTokens.scaled(metric.emphasis ? 40 : 26)
      weight: metric.emphasis ? Font.Bold : Font.DemiBold
      // A large figure in a narrow column is set smaller rather than cut.
      fontSizeMode: Text.HorizontalFit
      minimumPixelSize: DesignTokens.scaled(12)
      Layout.fillWidth: true
      Layout.maximumWidth: implicitWidth
      Layout.alignment: Qt.AlignBaseline
    }
    AppText {
      objectName: "rate"
      visible: metric.rate !== undefined && metric.rate !== null
      text: visible ? ReportFormat.rate(metric.rate) + " " + metric.unit : ""
      color: DesignTokens.tertiary
      role: "caption"
      elide: Text.ElideRight
      Layout.fillWidth: true
      Layout.alignment: Qt.AlignBaseline
    }
  }
}
