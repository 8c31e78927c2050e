import QtQuick
import QtQuick.Layouts
import Tessarine

// The largest files the index knows, with their types.
Card {
  id: card

  property var files: []

  AppText {
    text: L10n.t("report.section.top")
    role: "headline"
    Layout.fillWidth: true
  }

  AppText {
    objectName: "emptyNote"
    visible: card.files.length === 0
    text: L10n.t("desktop.empty.hidden")
    color: DesignTokens.secondary
    role: "subheadline"
    wrapMode: Text.Wrap
    Layout.fillWidth: true
  }

  Repeater {
    model: (card.files || []).slice(0, OverviewFigures.topRows)

    SizedPathRow {
      required property var modelData
      objectName: "topRow"
      path: modelData.path
      size: modelData.bytesHuman
      tag: modelData.typeLabel
      Layout.fillWidth: true
    }
  }
}
