import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// One file of a file list: its type badge, name and folder, the buttons that
// appear under the pointer, and its size with a bar measured against the
// list's largest file. A click selects it; the right button opens the same
// actions as a menu.
Rectangle {
  id: card

  // A TopFile of the report: path, bytes, bytesHuman, typeKey, lastUsedStr…
  property var file: ({})
  property real maxBytes: 1
  property bool selected: false
  property bool inBasket: false
  readonly property bool hovering: hover.hovered
  // The row's buttons show under the pointer and on the selected card, and
  // take no room from the name otherwise.
  readonly property bool showsActions: hovering || selected

  signal selectRequested()
  signal previewRequested()
  signal basketRequested()
  signal deleteRequested()

  readonly property string path: file && file.path ? file.path : ""
  readonly property color tint: TypeStyle.color(file ? file.typeKey : "")
  // The last component, and the folder holding it ("" for a bare name).
  readonly property string name: path.substring(path.lastIndexOf("/") + 1)
  readonly property string parentPath: {
    const slash = path.lastIndexOf("/")
    return slash < 0 ? "" : slash === 0 ? "/" : path.substring(0, slash)
  }
  readonly property real barWidth:
    Math.min(110, Math.max(5, (file && file.bytes ? file.bytes : 0) * 110 / Math.max(maxBytes, 1)))

  implicitHeight: row.implicitHeight + 20
  implicitWidth: row.implicitWidth + 28
  radius: DesignTokens.radiusCard
  color: selected ? DesignTokens.tinted(tint, 0.14) : DesignTokens.cardBackground
  border.width: selected ? 1.5 : 0
  border.color: DesignTokens.tinted(tint, 0.5)

  HoverHandler { id: hover }

  // Under everything else, so the buttons keep their own clicks.
  MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.LeftButton | Qt.RightButton
    onClicked: (mouse) => {
      if (mouse.button === Qt.RightButton) menu.popup()
      else card.selectRequested()
    }
  }

  ToolTip.visible: hover.hovered && !menu.visible
  ToolTip.delay: 900
  ToolTip.text: ReportFormat.tildePath(path) + " — " + (file ? file.bytesHuman : "")

  // A borderless round button that shows itself only under the pointer.
  component HoverButton: Item {
    id: button
    property string symbol
    property color tint: DesignTokens.secondary
    property string help
    signal clicked()

    implicitWidth: 26
    implicitHeight: 26
    opacity: card.showsActions ? 1 : 0
    enabled: card.showsActions
    Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    Accessible.role: Accessible.Button
    Accessible.name: help

    Rectangle {
      anchors.fill: parent
      radius: width / 2
      color: DesignTokens.quaternary
      opacity: 0.6
    }
    Symbol {
      anchors.centerIn: parent
      name: button.symbol
      size: 13
      color: button.tint
    }
    MouseArea {
      id: area
      anchors.fill: parent
      hoverEnabled: true
      cursorShape: Qt.PointingHandCursor
      onClicked: button.clicked()
    }
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 600
    ToolTip.text: help
  }

  RowLayout {
    id: row
    anchors.fill: parent
    anchors.leftMargin: DesignTokens.spaceXXL
    anchors.rightMargin: DesignTokens.spaceXXL
    anchors.topMargin: DesignTokens.spaceL
    anchors.bottomMargin: DesignTokens.spaceL
    spacing: DesignTokens.spaceXL

    Rectangle {
      objectName: "badge"
      Layout.preferredWidth: 38
      Layout.preferredHeight: 38
      Layout.alignment: Qt.AlignVCenter
      radius: 19
      gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(card.tint, 1.25) }
        GradientStop { position: 1; color: Qt.darker(card.tint, 1.2) }
      }
      Symbol {
        anchors.centerIn: parent
        name: TypeStyle.icon(card.file ? card.file.typeKey : "")
        size: 16
        bold: true
        color: DesignTokens.onAccent
      }
    }

    ColumnLayout {
      spacing: DesignTokens.spaceXXS
      Layout.fillWidth: true
      Layout.minimumWidth: 60
      AppText {
        objectName: "name"
        text: card.name
        role: "body"
        weight: Font.Bold
        elide: Text.ElideMiddle
        maximumLineCount: 1
        textFormat: Text.PlainText
        Layout.fillWidth: true
      }
      PathText {
        objectName: "parentPath"
        path: card.parentPath
        color: DesignTokens.secondary
        role: "footnote"
        Layout.fillWidth: true
        // Keeps its line when empty, so every card has the same height.
        Layout.minimumHeight: font.pixelSize * 1.2
      }
    }

    RowLayout {
      objectName: "actions"
      visible: card.showsActions
      spacing: DesignTokens.spaceL
      HoverButton {
        objectName: "previewButton"
        symbol: "eye"
        help: L10n.t("gui.preview")
        onClicked: card.previewRequested()
      }
      HoverButton {
        objectName: "revealButton"
        symbol: "magnifyingglass"
        help: L10n.t("desktop.reveal")
        onClicked: Reveal.revealInFinder(card.path)
      }
      HoverButton {
        objectName: "basketButton"
        symbol: card.inBasket ? "basket.fill" : "basket"
        help: L10n.t("basket.add")
        onClicked: card.basketRequested()
      }
      HoverButton {
        objectName: "trashButton"
        symbol: "trash"
        tint: DesignTokens.red
        help: L10n.t("gui.delete")
        onClicked: card.deleteRequested()
      }
    }

    ColumnLayout {
      spacing: DesignTokens.spaceXS
      Layout.alignment: Qt.AlignVCenter
      AppText {
        objectName: "size"
        text: card.file ? card.file.bytesHuman : ""
        color: card.tint
        role: "body"
        weight: Font.Bold
        Layout.alignment: Qt.AlignRight
      }
      Rectangle {
        Layout.preferredWidth: 110
        Layout.preferredHeight: 5
        Layout.alignment: Qt.AlignRight
        radius: 2.5
        color: DesignTokens.quaternary
        Rectangle {
          objectName: "bar"
          width: card.barWidth
          height: 5
          radius: 2.5
          gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.darker(card.tint, 1.15) }
            GradientStop { position: 1; color: card.tint }
          }
        }
      }
      AppText {
        objectName: "lastUsed"
        visible: text !== ""
        text: card.file && card.file.lastUsedStr ? card.file.lastUsedStr : ""
        color: DesignTokens.tertiary
        role: "caption"
        Layout.alignment: Qt.AlignRight
      }
    }
  }

  Menu {
    id: menu
    MenuItem { text: L10n.t("gui.preview"); onTriggered: card.previewRequested() }
    MenuItem { text: L10n.t("desktop.reveal"); onTriggered: Reveal.revealInFinder(card.path) }
    MenuItem { text: L10n.t("basket.add"); onTriggered: card.basketRequested() }
    MenuItem {
      text: L10n.t("gui.delete")
      palette.windowText: DesignTokens.red
      onTriggered: card.deleteRequested()
    }
  }
}
