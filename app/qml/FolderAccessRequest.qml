import QtQuick
import QtQuick.Dialogs
import Tessarine

// Asks for the folder to analyse when the app runs sandboxed. Under Flatpak
// Qt hands the chooser to the desktop portal, whose document store keeps the
// grant; outside a sandbox `request` answers at once with nothing.
Item {
  id: request

  // Called with the granted folder's URL, or with nothing when the chooser
  // was cancelled or the app is not sandboxed.
  property var completion: null

  function request(done) {
    if (!SandboxAuthStore.isSandboxed) {
      done(null)
      return
    }
    completion = done
    dialog.active = true
    dialog.item.open()
  }

  function finish(url) {
    const done = completion
    completion = null
    if (done)
      done(url)
  }

  // Made on first use: outside a sandbox it never is.
  Loader {
    id: dialog
    active: false
    sourceComponent: FolderDialog {
      title: L10n.t("sandbox.panel.message")
      acceptLabel: L10n.t("sandbox.panel.prompt")
      currentFolder: SandboxAuthStore.homeFolder
      onAccepted: request.finish(SandboxAuthStore.adopt(selectedFolder) ? SandboxAuthStore.authorizedUrl : null)
      onRejected: request.finish(null)
    }
  }
}
