import QtQuick
import QtQuick.Layouts
import Tessarine

// The first-run screen: what the app does, and the one button that lets it
// scan. Nothing runs the engine before that button is pressed.
Rectangle {
  id: onboarding

  gradient: Gradient {
    GradientStop { position: 0; color: DesignTokens.bgTop }
    GradientStop { position: 1; color: DesignTokens.bgBottom }
  }

  FolderAccessRequest { id: access }

  function start() {
    if (SandboxAuthStore.isSandboxed && !SandboxAuthStore.isAuthorized) {
      access.request(function (url) {
        if (!url)
          return
        ScanApproval.approve()
        ReportStore.loadCachedThenRefresh()
      })
      return
    }
    ScanApproval.approve()
    ReportStore.loadCachedThenRefresh()
  }

  ColumnLayout {
    anchors.centerIn: parent
    spacing: DesignTokens.space3XL

    BrandTile {
      Layout.alignment: Qt.AlignHCenter
      size: 96
      radius: 22
    }

    AppTitle {
      Layout.alignment: Qt.AlignHCenter
      size: DesignTokens.scaled(34)
    }

    AppText {
      Layout.alignment: Qt.AlignHCenter
      text: L10n.t("app.tagline")
      role: "headline"
      weight: Font.Bold
    }

    ColumnLayout {
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: DesignTokens.spaceS
      spacing: DesignTokens.spaceL
      Repeater {
        model: [
          { symbol: "bolt.fill", color: DesignTokens.orange, key: "onboard.value.fast" },
          { symbol: "checkmark.seal.fill", color: DesignTokens.teal, key: "onboard.value.honest" },
          { symbol: "cpu.fill", color: DesignTokens.purple, key: "onboard.value.ai" }
        ]
        delegate: RowLayout {
          required property var modelData
          spacing: DesignTokens.spaceXL
          Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: DesignTokens.radiusL
            gradient: Gradient {
              GradientStop { position: 0; color: Qt.lighter(modelData.color, 1.15) }
              GradientStop { position: 1; color: Qt.darker(modelData.color, 1.25) }
            }
            Symbol {
              anchors.centerIn: parent
              name: modelData.symbol
              size: DesignTokens.scaled(18)
              bold: true
              color: DesignTokens.onAccent
            }
          }
          AppText {
            Layout.maximumWidth: 460
            text: L10n.t(modelData.key)
            color: DesignTokens.brandSecondary
            wrapMode: Text.WordWrap
            role: "footnote"
          }
        }
      }
    }

    StartButton {
      objectName: "startButton"
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: DesignTokens.spaceM
      onClicked: onboarding.start()
    }

    AppText {
      Layout.alignment: Qt.AlignHCenter
      Layout.maximumWidth: 520
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t("onboard.expectation")
      color: DesignTokens.secondary
      role: "caption3"
    }
  }
}
