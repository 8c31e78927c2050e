import QtQuick
import QtQuick.Layouts
import Tessarine

// One junk category in full: why it is flagged, how sure we are, and its
// largest paths. Made as the view of a SheetPopup; `dismissed()` closes it.
SheetChrome {
  id: sheet

  property var item: ({})
  readonly property var paths: item && item.topPaths ? item.topPaths : []

  component LabelledBlock: ColumnLayout {
    property string heading
    property string value
    spacing: DesignTokens.spaceXXS
    AppText {
      text: parent.heading
      role: "subheadline"
      weight: Font.DemiBold
      Layout.fillWidth: true
    }
    AppText {
      objectName: "blockValue"
      text: parent.value
      color: DesignTokens.secondary
      role: "footnote"
      wrapMode: Text.Wrap
      textFormat: Text.PlainText
      Layout.fillWidth: true
    }
  }

  title: item.label || ""
  subtitle: (item.bytesHuman || "") + "  ·  " + item.count + " " + L10n.t("gui.detail.files")

  ColumnLayout {
    spacing: DesignTokens.spaceXXL

    LabelledBlock {
      objectName: "reasonBlock"
      heading: L10n.t("gui.detail.reason")
      value: sheet.item.reason || ""
      Layout.fillWidth: true
    }
    LabelledBlock {
      objectName: "confidenceBlock"
      heading: L10n.t("gui.detail.confidence")
      value: sheet.item.confidence + "/10  ·  " + (sheet.item.confidenceLabel || "")
      Layout.fillWidth: true
    }
    ColumnLayout {
      objectName: "pathsBlock"
      visible: sheet.paths.length > 0
      spacing: DesignTokens.spaceS
      Layout.fillWidth: true
      AppText {
        text: L10n.t("gui.detail.paths")
        role: "subheadline"
        weight: Font.DemiBold
      }
      Repeater {
        // The engine lists ten at most; the cap only guards a strange report.
        model: Math.min(sheet.paths.length, 50)
        delegate: PathRow {
          required property int index
          objectName: "detailPath"
          path: sheet.paths[index].path
          size: sheet.paths[index].bytesHuman
          Layout.fillWidth: true
        }
      }
    }
  }
}
