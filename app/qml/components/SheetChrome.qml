import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The frame of a detail sheet, meant as the content of a Popup or Dialog:
// title and subtitle, a divider, the content scrolling at full width, and a
// close button that Return or Enter also presses. It draws no background:
// the popup around it does.
Item {
  id: root
  property string title
  property string subtitle
  default property alias content: body.data
  signal dismissed()

  implicitWidth: 720
  implicitHeight: 520

  ColumnLayout {
    anchors.fill: parent
    anchors.margins: 20
    spacing: 14

    ColumnLayout {
      spacing: 4
      Layout.fillWidth: true
      Text {
        text: root.title
        color: DesignTokens.primary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(24)
        font.bold: true
        elide: Text.ElideRight
        Layout.fillWidth: true
      }
      Text {
        text: root.subtitle
        visible: text !== ""
        color: DesignTokens.secondary
        font.family: DesignTokens.fontFamily
        font.pixelSize: DesignTokens.scaled(16)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
      }
    }

    Rectangle {
      color: DesignTokens.quaternary
      implicitHeight: 1
      Layout.fillWidth: true
    }

    Flickable {
      id: scroller
      clip: true
      contentWidth: width
      contentHeight: body.height
      boundsBehavior: Flickable.StopAtBounds
      Layout.fillWidth: true
      Layout.fillHeight: true
      ScrollBar.vertical: ScrollBar {
        policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
      }

      // Every piece of content takes the whole width, leading-aligned.
      Column {
        id: body
        width: scroller.width
        onChildrenChanged: {
          for (let i = 0; i < children.length; ++i)
            children[i].width = Qt.binding(() => body.width)
        }
      }
    }

    RowLayout {
      Layout.fillWidth: true
      Item { Layout.fillWidth: true }
      Button {
        id: closeButton
        objectName: "closeButton"
        text: L10n.t("gui.detail.close")
        highlighted: true
        font.family: DesignTokens.fontFamily
        onClicked: root.dismissed()
      }
    }
  }

  // The default action of the sheet, whatever has the focus inside it.
  Shortcut {
    sequences: ["Return", "Enter"]
    enabled: root.visible
    onActivated: root.dismissed()
  }
}
