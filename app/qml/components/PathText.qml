import QtQuick
import QtQuick.Controls
import Tessarine

// A path on one line, with the home folder as "~", cut in the middle so both
// its start and its file name stay readable; the whole path is the tooltip.
AppText {
  id: label

  property string path
  property bool abbreviate: true

  text: abbreviate ? ReportFormat.tildePath(path) : path
  role: "body"
  elide: Text.ElideMiddle
  maximumLineCount: 1
  textFormat: Text.PlainText

  HoverHandler { id: hover }
  ToolTip.visible: hover.hovered && label.truncated
  ToolTip.delay: 500
  ToolTip.text: label.path
}
