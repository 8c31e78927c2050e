import QtQuick
import QtQuick.Layouts
import Tessarine

// A block of a screen: its content in a column with 16 of padding on a
// rounded rectangle in the secondary background.
Rectangle {
  id: card

  property real spacing: DesignTokens.spaceL
  property real padding: DesignTokens.space3XL
  default property alias content: column.data

  radius: DesignTokens.radiusCard
  color: DesignTokens.cardBackground
  implicitHeight: column.implicitHeight + 2 * padding
  implicitWidth: column.implicitWidth + 2 * padding

  ColumnLayout {
    id: column
    x: card.padding
    y: card.padding
    width: card.width - 2 * card.padding
    spacing: card.spacing
  }
}
