import QtQuick
import QtQuick.Layouts
import Tessarine

// Navigation, text size, language and the scan orb, on the brand gradient.
Rectangle {
  id: sidebar

  property string tab: "overview"
  signal tabPicked(string name)

  gradient: Gradient {
    GradientStop { position: 0; color: DesignTokens.bgTop }
    GradientStop { position: 1; color: DesignTokens.bgBottom }
  }

  // When the window is too short for everything (large text, a small
  // window) the sidebar scrolls instead of cutting the orb's caption.
  Flickable {
    id: scroller
    anchors.fill: parent
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

  ColumnLayout {
    id: column
    width: scroller.width
    height: scroller.contentHeight
    spacing: 0

    Row {
      Layout.topMargin: 28
      Layout.leftMargin: DesignTokens.space4XL
      Layout.rightMargin: DesignTokens.space4XL
      Layout.bottomMargin: 26
      spacing: DesignTokens.spaceL
      BrandTile {
        size: 32
        radius: DesignTokens.radiusM
        glow: false
      }
      AppTitle {
        anchors.verticalCenter: parent.verticalCenter
        size: 17
      }
    }

    Repeater {
      model: Navigation.tabs
      delegate: SidebarTabRow {
        required property var modelData
        Layout.fillWidth: true
        Layout.leftMargin: DesignTokens.spaceXL
        Layout.rightMargin: DesignTokens.spaceXL
        Layout.bottomMargin: DesignTokens.spaceXXS
        objectName: "tab-" + modelData.name
        label: L10n.t(modelData.labelKey)
        glyph: modelData.glyph
        tint: DesignTokens[modelData.tint]
        selected: sidebar.tab === modelData.name
        onClicked: sidebar.tabPicked(modelData.name)
      }
    }

    Item { Layout.fillHeight: true }

    TextSizeControl {
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.spaceXL
      Layout.rightMargin: DesignTokens.spaceXL
      Layout.bottomMargin: DesignTokens.spaceM
    }

    LanguageMenu {
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.spaceXL
      Layout.rightMargin: DesignTokens.spaceXL
      Layout.bottomMargin: DesignTokens.spaceS
    }

    ScanOrb {
      objectName: "scanOrb"
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: DesignTokens.spaceM
      Layout.bottomMargin: DesignTokens.spaceXXL
    }

    OrbCaption {
      Layout.fillWidth: true
      Layout.leftMargin: DesignTokens.spaceXXL
      Layout.rightMargin: DesignTokens.spaceXXL
      Layout.bottomMargin: DesignTokens.space4XL
    }
  }
  }
}
