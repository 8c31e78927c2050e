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

  ColumnLayout {
    anchors.fill: parent
    spacing: 0

    Row {
      Layout.topMargin: 28
      Layout.leftMargin: 18
      Layout.rightMargin: 18
      Layout.bottomMargin: 26
      spacing: 10
      BrandTile {
        size: 32
        radius: 8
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
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.bottomMargin: 2
        objectName: "tab-" + modelData.name
        label: L10n.t(modelData.labelKey)
        glyph: Tabs.glyphs[modelData.name]
        tint: Tabs.colors[modelData.name]
        selected: sidebar.tab === modelData.name
        onClicked: sidebar.tabPicked(modelData.name)
      }
    }

    Item { Layout.fillHeight: true }

    TextSizeControl {
      Layout.fillWidth: true
      Layout.leftMargin: 12
      Layout.rightMargin: 12
      Layout.bottomMargin: 8
    }

    LanguageMenu {
      Layout.fillWidth: true
      Layout.leftMargin: 12
      Layout.rightMargin: 12
      Layout.bottomMargin: 6
    }

    ScanOrb {
      objectName: "scanOrb"
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: 8
      Layout.bottomMargin: 14
    }

    OrbCaption {
      Layout.fillWidth: true
      Layout.leftMargin: 14
      Layout.rightMargin: 14
      Layout.bottomMargin: 18
    }
  }
}
