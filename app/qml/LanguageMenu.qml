import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The language menu: follow the system, or one of the three languages.
// Choosing stores the choice; the window then rebuilds in that language.
Rectangle {
  id: menuButton

  implicitHeight: row.implicitHeight + 10
  radius: DesignTokens.radiusM
  color: area.containsMouse ? DesignTokens.fillSelected : DesignTokens.fillControl

  RowLayout {
    id: row
    anchors.fill: parent
    anchors.leftMargin: DesignTokens.spaceL
    anchors.rightMargin: DesignTokens.spaceL
    spacing: DesignTokens.spaceS
    Symbol {
      name: "globe"
      size: 12
      bold: true
      color: DesignTokens.brandSecondary
    }
    AppText {
      Layout.fillWidth: true
      text: LocaleStore.followsSystem ? L10n.t("gui.lang.system") : LocaleStore.nameOf(LocaleStore.lang)
      color: DesignTokens.brandSecondary
      elide: Text.ElideRight
      role: "caption3"
      fixedSize: true
    }
    Symbol {
      name: "chevron.up.chevron.down"
      size: 12
      color: DesignTokens.brandQuaternary
    }
  }

  MouseArea {
    id: area
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: {
      menu.active = true
      menu.item.popup(menuButton, 0, -menu.item.implicitHeight)
    }
  }

  // Made on first use, like every popup here: startup builds only what the
  // first frame shows.
  Loader {
    id: menu
    active: false
    sourceComponent: Menu {
      MenuItem {
        text: L10n.t("gui.lang.system")
        onTriggered: LocaleStore.followSystem()
      }
      MenuSeparator {}
      MenuItem {
        text: LocaleStore.nameOf("zh-TW")
        onTriggered: LocaleStore.choose("zh-TW")
      }
      MenuItem {
        text: LocaleStore.nameOf("en")
        onTriggered: LocaleStore.choose("en")
      }
      MenuItem {
        text: LocaleStore.nameOf("ja")
        onTriggered: LocaleStore.choose("ja")
      }
    }
  }
}
