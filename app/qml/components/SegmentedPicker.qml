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
  radius: 8
  color: Qt.rgba(1, 1, 1, 0.08)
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
      delegate: Text {
        required property var modelData
        text: modelData.title
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(15)
        font.weight: Font.DemiBold
      }
    }
  }

  RowLayout {
    anchors.fill: parent
    anchors.margins: 2
    spacing: 2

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
        radius: 6
        color: chosen ? Qt.rgba(1, 1, 1, 0.2) : area.containsMouse ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        Accessible.role: Accessible.PageTab
        Accessible.name: modelData.title
        Accessible.checked: chosen

        Text {
          anchors.fill: parent
          anchors.leftMargin: 6
          anchors.rightMargin: 6
          text: segment.modelData.title
          color: segment.chosen ? DesignTokens.primary : DesignTokens.secondary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(15)
          font.weight: segment.chosen ? Font.DemiBold : Font.Normal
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
