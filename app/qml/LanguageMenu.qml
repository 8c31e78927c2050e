import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The language menu: follow the system, or one of the three languages.
// Choosing stores the choice; the window then rebuilds in that language.
Rectangle {
  id: menuButton

  implicitHeight: row.implicitHeight + 10
  radius: 9
  color: area.containsMouse ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.08)

  RowLayout {
    id: row
    anchors.fill: parent
    anchors.leftMargin: 10
    anchors.rightMargin: 10
    spacing: 6
    Symbol {
      name: "globe"
      size: 12
      bold: true
      color: Qt.rgba(1, 1, 1, 0.8)
    }
    Text {
      Layout.fillWidth: true
      text: LocaleStore.followsSystem ? L10n.t("gui.lang.system") : LocaleStore.nameOf(LocaleStore.lang)
      color: Qt.rgba(1, 1, 1, 0.8)
      elide: Text.ElideRight
      font.family: DesignTokens.fontFamily
      font.pixelSize: 12
    }
    Symbol {
      name: "chevron.up.chevron.down"
      size: 12
      color: Qt.rgba(1, 1, 1, 0.5)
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
