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
    spacing: 16

    BrandTile {
      Layout.alignment: Qt.AlignHCenter
      size: 96
      radius: 22
    }

    AppTitle {
      Layout.alignment: Qt.AlignHCenter
      size: DesignTokens.scaled(34)
    }

    Text {
      Layout.alignment: Qt.AlignHCenter
      text: L10n.t("app.tagline")
      color: "white"
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(22)
      font.bold: true
    }

    ColumnLayout {
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: 6
      spacing: 10
      Repeater {
        model: [
          { symbol: "bolt.fill", color: DesignTokens.orange, key: "onboard.value.fast" },
          { symbol: "checkmark.seal.fill", color: DesignTokens.teal, key: "onboard.value.honest" },
          { symbol: "cpu.fill", color: DesignTokens.purple, key: "onboard.value.ai" }
        ]
        delegate: RowLayout {
          required property var modelData
          spacing: 12
          Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 10
            gradient: Gradient {
              GradientStop { position: 0; color: Qt.lighter(modelData.color, 1.15) }
              GradientStop { position: 1; color: Qt.darker(modelData.color, 1.25) }
            }
            Symbol {
              anchors.centerIn: parent
              name: modelData.symbol
              size: DesignTokens.scaled(18)
              bold: true
              color: "white"
            }
          }
          Text {
            Layout.maximumWidth: 460
            text: L10n.t(modelData.key)
            color: Qt.rgba(1, 1, 1, 0.85)
            wrapMode: Text.WordWrap
            font.family: DesignTokens.fontFamily
            font.pixelSize: DesignTokens.scaled(15)
          }
        }
      }
    }

    StartButton {
      objectName: "startButton"
      Layout.alignment: Qt.AlignHCenter
      Layout.topMargin: 8
      onClicked: onboarding.start()
    }

    Text {
      Layout.alignment: Qt.AlignHCenter
      Layout.maximumWidth: 520
      horizontalAlignment: Text.AlignHCenter
      wrapMode: Text.WordWrap
      text: L10n.t("onboard.expectation")
      color: DesignTokens.secondary
      font.family: DesignTokens.fontFamily
      font.pixelSize: DesignTokens.scaled(12)
    }
  }
}
