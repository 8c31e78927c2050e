import QtQuick
import QtQuick.Layouts
import Tessarine

// The capture pipeline's state as small capsules: in one row when they fit
// `availableWidth`, else stacked and right-aligned.
Item {
  id: chips

  property var status: ({})
  property real availableWidth: 10000

  function flag(value) {
    if (value === true) return L10n.t("spc.status.on")
    if (value === false) return L10n.t("spc.status.off")
    return L10n.t("spc.unknown")
  }
  function measureText(m) {
    return m && m.known ? ReportFormat.grouped(m.value) : L10n.t("spc.unknown")
  }

  readonly property var model: {
    const s = status || {}
    const running = s.processRunning
    const list = [
      { key: "process", label: L10n.t("spc.status.process"),
        value: running === true ? L10n.t("spc.status.running")
             : running === false ? L10n.t("spc.status.stopped") : L10n.t("spc.unknown"),
        color: running === true ? DesignTokens.red : DesignTokens.secondary },
      { key: "config", label: L10n.t("spc.status.config"), value: flag(s.configEnabled),
        color: DesignTokens.secondary },
      { key: "consent", label: L10n.t("spc.status.consent"), value: flag(s.consentAccepted),
        color: DesignTokens.secondary }
    ]
    if (s.userIdleSecs !== undefined && s.userIdleSecs !== null)
      list.push({ key: "idle", label: L10n.t("spc.status.idle"), value: s.userIdleSecs + "s",
                  color: DesignTokens.secondary })
    list.push({ key: "pauses", label: L10n.t("spc.status.pauses"), value: measureText(s.idlePauses),
                color: DesignTokens.secondary })
    return list
  }

  // The row's natural width decides the arrangement, measured on a copy
  // that is never shown.
  readonly property bool stacked: rowProbe.implicitWidth > availableWidth

  implicitWidth: stacked ? column.implicitWidth : row.implicitWidth
  implicitHeight: stacked ? column.implicitHeight : row.implicitHeight

  Row {
    id: rowProbe
    visible: false
    spacing: DesignTokens.spaceM
    Repeater { model: chips.model; delegate: StatusChip {} }
  }
  Row {
    id: row
    objectName: "chipRow"
    visible: !chips.stacked
    anchors.right: parent.right
    spacing: DesignTokens.spaceM
    Repeater { model: chips.stacked ? [] : chips.model; delegate: StatusChip {} }
  }
  Column {
    id: column
    objectName: "chipColumn"
    visible: chips.stacked
    anchors.right: parent.right
    spacing: DesignTokens.spaceS
    Repeater {
      model: chips.stacked ? chips.model : []
      delegate: StatusChip { anchors.right: parent ? parent.right : undefined }
    }
  }
}
