import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// A quick look at one file without leaving the list: a picture scaled to
// fit, the start of a text, or for anything else its type, size and dates,
// with a button that opens it in its own application. Space closes it, as
// it opened it; Escape too.
SheetChrome {
  id: sheet

  property string path

  implicitWidth: 760
  implicitHeight: 560
  title: path.substring(path.lastIndexOf("/") + 1)
  titleElide: Text.ElideMiddle
  subtitle: ReportFormat.tildePath(path)
  symbol: preview.kind === "image" ? "photo.fill" : preview.kind === "text" ? "doc.text.fill" : "doc.fill"
  scrolls: false

  FilePreview {
    id: preview
    path: sheet.path
  }

  // Escape is the popup's when the sheet is in one; this catches it elsewhere.
  Keys.onEscapePressed: sheet.dismissed()
  Shortcut {
    sequence: "Space"
    enabled: sheet.visible
    onActivated: sheet.dismissed()
  }

  ColumnLayout {
    spacing: DesignTokens.spaceXL

    // What the file holds.
    Item {
      id: body
      Layout.fillWidth: true
      Layout.fillHeight: true
      clip: true

      Loader {
        anchors.fill: parent
        sourceComponent: preview.kind === "image" ? (preview.vector ? vectorView : imageView)
                         : preview.kind === "text" ? textView : factsView
      }
    }

    // The facts, for every kind.
    Flow {
      objectName: "facts"
      Layout.fillWidth: true
      spacing: DesignTokens.space4XL
      Repeater {
        model: [
          { key: "desktop.preview.type", value: preview.typeDescription },
          { key: "desktop.preview.size", value: preview.size },
          { key: "desktop.preview.modified", value: preview.modified },
          { key: "desktop.preview.created", value: preview.created }
        ].filter(fact => fact.value !== "")
        delegate: AppText {
          required property var modelData
          text: L10n.t(modelData.key) + "  " + modelData.value
          color: DesignTokens.secondary
          role: "caption"
          textFormat: Text.PlainText
        }
      }
    }
  }

  footer: [
    AppText {
      objectName: "truncatedNote"
      visible: preview.truncated
      text: L10n.t("desktop.preview.truncated")
      color: DesignTokens.tertiary
      role: "caption2"
    },
    Item { Layout.fillWidth: true },
    ActionButton {
      objectName: "openButton"
      text: L10n.t("desktop.preview.open")
      enabled: preview.exists
      onClicked: preview.open()
    }
  ]

  Component {
    id: imageView
    Image {
      objectName: "image"
      source: preview.url
      // Decoded at the size shown, never at the file's full size.
      sourceSize: Qt.size(Math.max(1, body.width), Math.max(1, body.height))
      fillMode: Image.PreserveAspectFit
      asynchronous: true
      cache: false
    }
  }

  Component {
    id: vectorView
    SvgIcon {
      objectName: "vector"
      source: preview.exists ? ReportFormat.expandTilde(sheet.path) : ""
    }
  }

  Component {
    id: textView
    ScrollView {
      objectName: "textScroll"
      contentWidth: availableWidth
      TextArea {
        objectName: "text"
        text: preview.text
        readOnly: true
        selectByMouse: true
        activeFocusOnPress: false
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        color: DesignTokens.primary
        font.family: "monospace"
        font.pixelSize: DesignTokens.textSize("caption2")
        background: Rectangle { color: DesignTokens.well; radius: DesignTokens.radiusM }
      }
    }
  }

  Component {
    id: factsView
    ColumnLayout {
      spacing: DesignTokens.spaceL
      Item { Layout.fillHeight: true }
      Symbol {
        name: "doc.fill"
        size: DesignTokens.scaled(64)
        color: DesignTokens.quaternary
        Layout.alignment: Qt.AlignHCenter
      }
      AppText {
        objectName: "otherLabel"
        text: preview.exists ? preview.typeDescription : L10n.t("desktop.preview.missing")
        color: DesignTokens.secondary
        role: "callout"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.fillWidth: true
      }
      Item { Layout.fillHeight: true }
    }
  }
}
