import QtQuick
import QtQuick.Layouts
import Tessarine

// What kinds of files fill the indexed space: a ring and a bar per type;
// clicking a bar asks for that type's largest files.
Card {
  id: card

  property var types: []
  readonly property var shown: (types || []).slice(0, OverviewFigures.typeSlices)
  readonly property real maxBytes: OverviewFigures.typesMaxBytes(types)
  // Nothing indexed has a size: the weight is all where the index does not look.
  readonly property bool empty: !types.some(slice => slice.bytes > 0)
  signal picked(var slice)

  AppText {
    text: L10n.t("report.section.types")
    role: "headline"
    Layout.fillWidth: true
  }

  AppText {
    objectName: "emptyNote"
    visible: card.empty
    text: L10n.t("desktop.empty.hidden")
    color: DesignTokens.secondary
    role: "subheadline"
    wrapMode: Text.Wrap
    Layout.fillWidth: true
  }

  // The ring beside the bars when both fit, else above them.
  GridLayout {
    id: chart
    readonly property real barsMinimum: DesignTokens.scaled(104 + 112) + 16 + 16 + 80
    columns: width >= 200 + 20 + barsMinimum ? 2 : 1
    visible: !card.empty
    columnSpacing: DesignTokens.spacePage
    rowSpacing: DesignTokens.space3XL
    Layout.fillWidth: true

    TypeDonut {
      objectName: "typeDonut"
      types: card.types
      Layout.preferredWidth: 200
      Layout.preferredHeight: 200
      Layout.alignment: chart.columns === 2 ? Qt.AlignVCenter : Qt.AlignHCenter
    }

    ColumnLayout {
      objectName: "typeBars"
      spacing: DesignTokens.spaceL
      Layout.fillWidth: true
      Layout.minimumWidth: 0
      Layout.alignment: Qt.AlignVCenter

      Repeater {
        model: card.shown

        HoverRow {
          id: bar
          required property var modelData
          objectName: "typeBar"
          help: OverviewFigures.typeRowHelp(modelData)
          Layout.fillWidth: true
          onClicked: card.picked(modelData)

          RowLayout {
            spacing: DesignTokens.spaceM
            AppText {
              text: bar.modelData.label
              role: "body"
              elide: Text.ElideRight
              maximumLineCount: 1
              Layout.preferredWidth: DesignTokens.scaled(104)
            }
            Item {
              id: lane
              implicitHeight: 12
              Layout.fillWidth: true
              Rectangle {
                height: 12
                radius: DesignTokens.radiusXS
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(lane.width, Math.max(3, lane.width * bar.modelData.bytes / card.maxBytes))
                gradient: Gradient {
                  orientation: Gradient.Horizontal
                  GradientStop { position: 0; color: Qt.lighter(TypeStyle.color(bar.modelData.key), 1.25) }
                  GradientStop { position: 1; color: TypeStyle.color(bar.modelData.key) }
                }
              }
            }
            AppText {
              objectName: "typeSize"
              text: bar.modelData.bytesHuman
              color: DesignTokens.secondary
              role: "body"
              horizontalAlignment: Text.AlignRight
              Layout.preferredWidth: DesignTokens.scaled(112)
            }
          }
        }
      }
    }
  }
}
