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

  AppText {
    text: L10n.t("report.section.ai_junk")
    role: "headline"
    elide: Text.ElideRight
    Layout.fillWidth: true
  }
  AppText {
    objectName: "junkTotal"
    text: card.aiJunk ? card.aiJunk.totalHuman : ""
    color: DesignTokens.orange
    role: "title"
    Layout.fillWidth: true
  }

  Repeater {
    model: card.aiJunk ? (card.aiJunk.items || []).slice(0, OverviewFigures.junkRows) : []

    HoverRow {
      id: row
      required property var modelData
      objectName: "junkRow"
      help: OverviewFigures.junkRowHelp(modelData)
      Layout.fillWidth: true
      onClicked: card.picked(modelData)

      RowLayout {
        spacing: DesignTokens.spaceM
        AppText {
          text: row.modelData.label
          role: "body"
          elide: Text.ElideRight
          maximumLineCount: 1
          textFormat: Text.PlainText
          Layout.fillWidth: true
        }
        AppText {
          text: row.modelData.bytesHuman
          color: DesignTokens.secondary
          role: "body"
        }
      }
    }
  }

  AppText {
    text: card.aiJunk ? card.aiJunk.note : ""
    visible: text !== ""
    color: DesignTokens.tertiary
    role: "footnote"
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    Layout.fillWidth: true
  }
}
