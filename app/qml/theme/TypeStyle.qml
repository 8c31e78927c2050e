pragma Singleton
import QtQuick
import "palette.js" as Palette

// The colour and symbol of each file type key the core sorts files into.
// It does not import Tessarine: see palette.js.
QtObject {
  readonly property var styles: ({
    "type.video": { color: "purple", icon: "film.fill" },
    "type.image": { color: "pink", icon: "photo.fill" },
    "type.audio": { color: "orange", icon: "waveform" },
    "type.document": { color: "blue", icon: "doc.text.fill" },
    "type.archive": { color: "brown", icon: "archivebox.fill" },
    "type.app": { color: "green", icon: "app.gift.fill" },
    "type.disk_image": { color: "cyan", icon: "opticaldiscdrive.fill" },
    "type.code": { color: "mint", icon: "chevron.left.forwardslash.chevron.right" },
    "type.data": { color: "indigo", icon: "cylinder.split.1x2.fill" }
  })
  readonly property var other: ({ color: "gray", icon: "doc.fill" })

  function styleOf(typeKey) {
    return Object.prototype.hasOwnProperty.call(styles, typeKey) ? styles[typeKey] : other
  }
  function color(typeKey) {
    return Palette[styleOf(typeKey).color]
  }
  function icon(typeKey) {
    return styleOf(typeKey).icon
  }
}
