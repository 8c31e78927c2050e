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
    spacing: DesignTokens.space4XL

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
        border.color: DesignTokens.accentBorder
        border.width: 3
        Symbol {
          anchors.centerIn: parent
          name: "eye.slash.fill"
          size: DesignTokens.scaled(40)
          bold: true
          color: DesignTokens.onAccent
        }
      }
    }

    AppText {
      Layout.alignment: Qt.AlignHCenter
      text: L10n.t("sandbox.hidden.title")
      color: DesignTokens.primary
      role: "title3"
      weight: Font.Black
    }

    AppText {
      Layout.fillWidth: true
      Layout.maximumWidth: 460
      Layout.alignment: Qt.AlignHCenter
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t(SandboxAuthStore.isStale ? "sandbox.hidden.stale" : "sandbox.hidden.body")
      color: DesignTokens.brandSecondary
      role: "title3"
      weight: Font.DemiBold
    }

    AppText {
      Layout.fillWidth: true
      Layout.maximumWidth: 460
      Layout.alignment: Qt.AlignHCenter
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t("sandbox.hidden.note")
      color: DesignTokens.brandQuaternary
      role: "body"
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
        spacing: DesignTokens.spaceM
        Symbol {
          anchors.verticalCenter: parent.verticalCenter
          name: "folder.badge.plus"
          size: DesignTokens.scaled(24)
          color: DesignTokens.onAccent
        }
        AppText {
          anchors.verticalCenter: parent.verticalCenter
          text: L10n.t("sandbox.hidden.cta")
          color: DesignTokens.onAccent
          role: "title3"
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
