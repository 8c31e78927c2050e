import QtQuick
import Tessarine
Rectangle { color: DesignTokens.bgTop
  property int progressPct: ReportStore.progressPct
  property string progressMsg: ReportStore.progressMsg
  Text { anchors.centerIn: parent; color: "white"; text: progressPct + "% " + (progressMsg || L10n.t("gui.scanning")) } }
