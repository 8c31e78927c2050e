import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The frame of every sheet, meant as the content of a Popup or Dialog: the
// header (an optional symbol, the title and subtitle, an optional figure
// such as a total), a divider, the content at full width, and a close
// button that Return or Enter also presses. It draws no background: the
// popup around it does.
//
// Two shapes: a detail sheet (the default) has a large title, its content
// scrolls and the close button sits at the bottom after `footer`; a compact
// one (`compact`) is a list under a one-line header that carries the close
// button, the content filling the sheet edge to edge.
Item {
  id: root
  property string title
  property string subtitle
  // A long title is cut at its end; a path is better cut in the middle.
  property int titleElide: Text.ElideRight
  property string symbol
  property color symbolColor: DesignTokens.secondary
  property real symbolSize: DesignTokens.textSize(compact ? "headline" : "title2")
  property string figure
  property color figureColor: DesignTokens.teal
  property bool compact: false
  // False: the content fills the space under the header (a list that
  // scrolls itself, a preview) instead of scrolling as one column.
  property bool scrolls: !compact
  // Return and Enter close a detail sheet; a compact one may hold a list
  // whose own dialogs take those keys.
  property bool returnDismisses: !compact
  default property alias content: body.data
  // Items placed before the bottom close button of a detail sheet.
  property alias footer: footerRow.data
  signal dismissed()

  implicitWidth: 720
  implicitHeight: 520

  ColumnLayout {
    anchors.fill: parent
    anchors.margins: root.compact ? 0 : DesignTokens.spacePage
    spacing: root.compact ? 0 : DesignTokens.spaceXXL

    RowLayout {
      objectName: "header"
      spacing: root.compact ? DesignTokens.spaceM : DesignTokens.spaceXL
      Layout.fillWidth: true
      Layout.margins: root.compact ? DesignTokens.spaceXXL : 0

      Symbol {
        visible: root.symbol !== ""
        name: root.symbol
        size: root.symbolSize
        bold: root.compact
        color: root.symbolColor
      }
      ColumnLayout {
        spacing: root.compact ? DesignTokens.spaceXXS : DesignTokens.spaceXS
        Layout.fillWidth: true
        PathText {
          objectName: "title"
          path: root.title
          abbreviate: false
          role: root.compact ? "headline" : "title3"
          elide: root.titleElide
          Layout.fillWidth: true
        }
        AppText {
          objectName: "subtitle"
          text: root.subtitle
          visible: text !== ""
          color: DesignTokens.secondary
          role: "subheadline"
          wrapMode: Text.Wrap
          Layout.fillWidth: true
        }
      }
      AppText {
        objectName: "total"
        visible: text !== ""
        text: root.figure
        color: root.figureColor
        role: "title3"
      }
      // A compact sheet's close button, beside its title.
      ActionButton {
        objectName: root.compact ? "closeButton" : ""
        visible: root.compact
        text: L10n.t("gui.detail.close")
        onClicked: root.dismissed()
      }
    }

    Rectangle {
      color: DesignTokens.quaternary
      implicitHeight: 1
      Layout.fillWidth: true
    }

    Flickable {
      id: scroller
      clip: root.scrolls
      interactive: root.scrolls
      contentWidth: width
      contentHeight: root.scrolls ? body.height : height
      boundsBehavior: Flickable.StopAtBounds
      Layout.fillWidth: true
      Layout.fillHeight: true
      ScrollBar.vertical: ScrollBar {
        visible: root.scrolls
        policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
      }

      // Every piece of content takes the whole width, leading-aligned, and
      // the whole height when the sheet does not scroll.
      Column {
        id: body
        width: scroller.width
        onChildrenChanged: {
          for (let i = 0; i < children.length; ++i) {
            children[i].width = Qt.binding(() => body.width)
            if (!root.scrolls)
              children[i].height = Qt.binding(() => scroller.height)
          }
        }
      }
    }

    RowLayout {
      visible: !root.compact
      spacing: DesignTokens.spaceL
      Layout.fillWidth: true
      RowLayout {
        id: footerRow
        spacing: DesignTokens.spaceL
        Layout.fillWidth: true
      }
      ActionButton {
        objectName: root.compact ? "" : "closeButton"
        text: L10n.t("gui.detail.close")
        onClicked: root.dismissed()
      }
    }
  }

  // The default action of the sheet, whatever has the focus inside it.
  Shortcut {
    sequences: ["Return", "Enter"]
    enabled: root.visible && root.returnDismisses
    onActivated: root.dismissed()
  }
}
