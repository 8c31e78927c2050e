import QtQuick
import QtQuick.Layouts
import Tessarine

// A row of mutually exclusive segments in one capsule, the chosen one lit.
// `segments` is a list of {value, title}; choosing one emits `picked`, and
// the owner decides whether `current` follows.
Rectangle {
  id: picker

  property var segments: []
  property string current
  signal picked(string value)

  // Room for the widest title in every segment.
  implicitWidth: segments.length * (titles.widest + 2 * 12) + 4 + 2 * (segments.length - 1)
  implicitHeight: DesignTokens.scaled(15) + 16
  radius: DesignTokens.radiusM
  color: DesignTokens.fillControl
  opacity: enabled ? 1 : 0.5
  Accessible.role: Accessible.PageTabList

  // The titles at their natural widths, never shown.
  Row {
    id: titles
    visible: false
    readonly property real widest: {
      let w = 0
      for (let i = 0; i < children.length; ++i)
        w = Math.max(w, children[i].implicitWidth)
      return w
    }
    Repeater {
      model: picker.segments
      delegate: AppText {
        required property var modelData
        text: modelData.title
        role: "footnote"
        weight: Font.DemiBold
      }
    }
  }

  RowLayout {
    anchors.fill: parent
    anchors.margins: DesignTokens.spaceXXS
    spacing: DesignTokens.spaceXXS

    Repeater {
      model: picker.segments
      delegate: Rectangle {
        id: segment
        required property var modelData
        readonly property bool chosen: modelData.value === picker.current
        objectName: "segment-" + modelData.value
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        radius: DesignTokens.radiusS
        color: chosen ? DesignTokens.fillPressed : area.containsMouse ? DesignTokens.fillHover : "transparent"
        Accessible.role: Accessible.PageTab
        Accessible.name: modelData.title
        Accessible.checked: chosen

        AppText {
          anchors.fill: parent
          anchors.leftMargin: DesignTokens.spaceS
          anchors.rightMargin: DesignTokens.spaceS
          text: segment.modelData.title
          color: segment.chosen ? DesignTokens.primary : DesignTokens.secondary
          role: "footnote"
          weight: segment.chosen ? Font.DemiBold : Font.Normal
          horizontalAlignment: Text.AlignHCenter
          verticalAlignment: Text.AlignVCenter
          elide: Text.ElideRight
        }
        MouseArea {
          id: area
          anchors.fill: parent
          hoverEnabled: true
          cursorShape: picker.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
          onClicked: if (!segment.chosen) picker.picked(segment.modelData.value)
        }
      }
    }
  }
}
