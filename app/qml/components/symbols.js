.pragma library

// Every symbol name the screens use, mapped to the ligature of the Material
// Icons font that draws it. The font has filled shapes only, so an outline
// and a filled name may share a glyph unless their difference carries
// meaning (the basket: empty versus holding the item).
const ligatures = {
  "app.gift.fill": "apps",
  "archivebox.fill": "inventory_2",
  "arrow.3.trianglepath": "autorenew",
  "arrow.clockwise": "refresh",
  "arrow.right": "arrow_forward",
  "arrow.up": "arrow_upward",
  "arrow.right.circle.fill": "arrow_circle_right",
  "arrow.up.forward.app": "open_in_new",
  "basket": "add_shopping_cart",
  "basket.fill": "shopping_basket",
  "bolt.fill": "bolt",
  "chart.line.uptrend.xyaxis": "trending_up",
  "checkmark": "check",
  "checkmark.circle.fill": "check_circle",
  "checkmark.seal.fill": "verified",
  "checkmark.shield": "verified_user",
  "chevron.left.forwardslash.chevron.right": "code",
  "chevron.right": "chevron_right",
  "chevron.up.chevron.down": "unfold_more",
  "clock.arrow.circlepath": "history",
  "cpu.fill": "memory",
  "cylinder.split.1x2.fill": "storage",
  "doc.badge.clock": "pending_actions",
  "doc.fill": "insert_drive_file",
  "doc.on.doc": "content_copy",
  "doc.text.fill": "description",
  "exclamationmark.triangle.fill": "warning",
  "eye": "visibility",
  "eye.slash.fill": "visibility_off",
  "film.fill": "movie",
  "folder.badge.gearshape": "folder_open",
  "folder.badge.plus": "create_new_folder",
  "folder.fill": "folder",
  "gauge.with.needle": "speed",
  "globe": "language",
  "lock.fill": "lock",
  "lock.shield": "security",
  "magnifyingglass": "search",
  "magnifyingglass.circle": "search",
  "minus.circle": "remove_circle_outline",
  "opticaldiscdrive.fill": "album",
  "photo.fill": "image",
  "power": "power_settings_new",
  "seal": "radio_button_unchecked",
  "sparkles": "auto_awesome",
  "textformat.size.larger": "text_increase",
  "textformat.size.smaller": "text_decrease",
  "trash": "delete",
  "waveform": "graphic_eq",
  "xmark.octagon.fill": "dangerous",
  "stop.fill": "stop"
}

// What an unknown name draws.
const fallback = "bolt"

function ligature(name) {
  return Object.prototype.hasOwnProperty.call(ligatures, name) ? ligatures[name] : fallback
}

function names() {
  return Object.keys(ligatures)
}
