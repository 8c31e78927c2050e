import QtQuick
import QtQuick.Layouts
import Tessarine

// Shown instead of a report while the sandboxed app has no folder to read.
Rectangle {
  id: card

  gradient: Gradient {
    GradientStop { position: 0; color: DesignTokens.bgTop }
    GradientStop { position: 1; color: DesignTokens.bgBottom }
  }

  FolderAccessRequest { id: access }

  ColumnLayout {
    anchors.centerIn: parent
    width: Math.min(parent.width - 48, 520)
    spacing: 18

    Item {
      Layout.alignment: Qt.AlignHCenter
      implicitWidth: 112
      implicitHeight: 112
      SoftShadow {
        diameter: 112
        color: DesignTokens.brandB
        strength: 0.55
        blur: 20
        offsetY: 6
      }
      Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
          GradientStop { position: 0; color: DesignTokens.brandA }
          GradientStop { position: 1; color: DesignTokens.brandB }
        }
        border.color: Qt.rgba(1, 1, 1, 0.18)
        border.width: 3
        Symbol {
          anchors.centerIn: parent
          name: "eye.slash.fill"
          size: DesignTokens.scaled(40)
          bold: true
          color: "white"
        }
      }
    }

    Text {
      Layout.alignment: Qt.AlignHCenter
      text: L10n.t("sandbox.hidden.title")
      color: "white"
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(26)
      font.weight: Font.Black
    }

    Text {
      Layout.fillWidth: true
      Layout.maximumWidth: 460
      Layout.alignment: Qt.AlignHCenter
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t(SandboxAuthStore.isStale ? "sandbox.hidden.stale" : "sandbox.hidden.body")
      color: Qt.rgba(1, 1, 1, 0.8)
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(24)
      font.weight: Font.DemiBold
    }

    Text {
      Layout.fillWidth: true
      Layout.maximumWidth: 460
      Layout.alignment: Qt.AlignHCenter
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t("sandbox.hidden.note")
      color: Qt.rgba(1, 1, 1, 0.55)
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(20)
    }

    Rectangle {
      Layout.alignment: Qt.AlignHCenter
      implicitWidth: cta.implicitWidth + 52
      implicitHeight: cta.implicitHeight + 26
      radius: height / 2
      gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.brandA }
        GradientStop { position: 1; color: DesignTokens.brandB }
      }
      Row {
        id: cta
        anchors.centerIn: parent
        spacing: 8
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "folder.badge.plus"
          size: DesignTokens.scaled(24)
          color: "white"
        }
        Text {
          anchors.verticalCenter: parent.verticalCenter
          text: L10n.t("sandbox.hidden.cta")
          color: "white"
          font.family: DesignTokens.fontFamily
          font.pixelSize: DesignTokens.scaled(24)
          font.bold: true
        }
      }
      MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: access.request(function (url) {
          if (!url)
            return
          ScanApproval.approve()
          ReportStore.refresh()
        })
      }
    }
  }
}
