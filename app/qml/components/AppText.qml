import QtQuick
import Tessarine

// A text in the app's family and primary colour, sized and weighted by its
// role in the type scale of DesignTokens ("body", "headline", "caption"…).
// `weight` overrides the role's weight: setting font.bold as well would race
// the role's font.weight, so texts set this one. `fixedSize` keeps the role's
// size at 100 % whatever the user's text size.
Text {
  property string role: "body"
  property int weight: DesignTokens.textWeight(role)
  property bool fixedSize: false

  color: DesignTokens.primary
  font.family: DesignTokens.fontFamily
  font.pixelSize: fixedSize ? DesignTokens.textBaseSize(role) : DesignTokens.textSize(role)
  font.weight: weight
}
