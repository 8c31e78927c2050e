import QtQuick
import QtQuick.Layouts
import Tessarine

// The AI and developer junk in short: its total and the heaviest few
// categories, each opening its detail when clicked.
Card {
  id: card

  property var aiJunk
  signal picked(var item)

  implicitWidth: 330

  Text {
    text: L10n.t("report.section.ai_junk")
    color: DesignTokens.primary
    font.family: DesignTokens.fontFamily
    font.pixelSize: DesignTokens.scaled(21)
    font.weight: Font.DemiBold
    elide: Text.ElideRight
    Layout.fillWidth: true
  }
  Text {
    objectName: "junkTotal"
    text: card.aiJunk ? card.aiJunk.totalHuman : ""
    color: DesignTokens.orange
    font.family: DesignTokens.fontFamily
    font.pixelSize: DesignTokens.scaled(34)
    font.bold: true
    Layout.fillWidth: true
  }

  Repeater {
    model: card.aiJunk ? OverviewFigures.first(card.aiJunk.items, OverviewFigures.junkRows) : []

    HoverRow {
      id: row
      required property var modelData
      objectName: "junkRow"
      help: OverviewFigures.junkRowHelp(modelData)
      Layout.fillWidth: true
      onClicked: card.picked(modelData)

      RowLayout {
        spacing: 8
        Text {
          text: row.modelData.label
          color: DesignTokens.primary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(20)
          elide: Text.ElideRight
          maximumLineCount: 1
          textFormat: Text.PlainText
          Layout.fillWidth: true
        }
        Text {
          text: row.modelData.bytesHuman
          color: DesignTokens.secondary
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(20)
        }
      }
    }
  }

  Text {
    text: card.aiJunk ? card.aiJunk.note : ""
    visible: text !== ""
    color: DesignTokens.tertiary
    font.family: DesignTokens.fontFamily
    font.pixelSize: DesignTokens.scaled(15)
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    Layout.fillWidth: true
  }
}
