import QtQuick
import QtQuick.Layouts
import Tessarine

// The heaviest folders of the home folder, as tiles and as a list, with what
// could not be measured.
Card {
  id: card

  property var hoards
  readonly property var inaccessible: hoards ? hoards.inaccessible : []
  readonly property string overflow: OverviewFigures.lockedOverflow(inaccessible)

  component Note: AppText {
    color: DesignTokens.tertiary
    role: "footnote"
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    Layout.fillWidth: true
  }
  component Warning: RowLayout {
    property alias symbol: mark.name
    property alias text: label.text
    spacing: DesignTokens.spaceS
    Layout.fillWidth: true
    Symbol {
      id: mark
      Layout.alignment: Qt.AlignTop
      size: DesignTokens.scaled(20)
      color: DesignTokens.orange
    }
    AppText {
      id: label
      color: DesignTokens.orange
      role: "body"
      wrapMode: Text.WordWrap
      Layout.fillWidth: true
    }
  }

  RowLayout {
    spacing: DesignTokens.spaceL
    Layout.fillWidth: true
    AppText {
      text: L10n.t("report.section.hoards")
      role: "headline"
      Layout.alignment: Qt.AlignBaseline
    }
    AppText {
      text: card.hoards ? card.hoards.totalHuman : ""
      color: DesignTokens.teal
      role: "title3"
      Layout.fillWidth: true
      Layout.alignment: Qt.AlignBaseline
    }
  }

  // Clipped square: a rounded clip needs a layer and a mask effect, and the
  // tiles round their own corners.
  Item {
    implicitHeight: 210
    visible: treemap.entries.length > 0
    Layout.fillWidth: true
    clip: true
    TreemapView {
      id: treemap
      objectName: "hoardsTreemap"
      anchors.fill: parent
      entries: card.hoards ? (card.hoards.entries || []).slice(0, OverviewFigures.treemapTiles) : []
    }
  }

  Repeater {
    model: card.hoards ? (card.hoards.entries || []).slice(0, OverviewFigures.hoardRows) : []

    SizedPathRow {
      required property var modelData
      objectName: "hoardRow"
      path: modelData.path
      size: modelData.bytesHuman
      sizeColor: DesignTokens.teal
      Layout.fillWidth: true
    }
  }

  Note { text: L10n.t("hoards.note") }

  Warning {
    objectName: "incomplete"
    visible: card.hoards ? card.hoards.complete === false : false
    symbol: "exclamationmark.triangle.fill"
    text: L10n.t("hoards.incomplete")
  }

  Rectangle {
    visible: card.inaccessible.length > 0
    color: DesignTokens.quaternary
    implicitHeight: 1
    Layout.fillWidth: true
  }
  Warning {
    objectName: "locked"
    visible: card.inaccessible.length > 0
    symbol: "lock.fill"
    text: L10n.t("hoards.locked")
  }
  Repeater {
    model: (card.inaccessible || []).slice(0, OverviewFigures.lockedShown)
    PathText {
      required property var modelData
      objectName: "lockedPath"
      path: modelData
      color: DesignTokens.secondary
      Layout.fillWidth: true
    }
  }
  Note {
    objectName: "lockedOverflow"
    visible: card.overflow !== ""
    text: card.overflow
  }
  Note {
    visible: card.inaccessible.length > 0
    text: L10n.t("hoards.locked_hint")
  }
}
