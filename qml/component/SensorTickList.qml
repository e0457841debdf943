import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// Sensors with a tick each (name and UID); the ticks as loaded stay apart, so
// that a page saves only when one was changed.
ColumnLayout {
    id: list
    property var ids: []
    property var names: []
    property var uids: []
    property var ticks: []
    property var loadedTicks: []
    property bool editable: true
    readonly property bool changed: !sameTicks(ticks, loadedTicks)
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 0
    Layout.fillWidth: true

    function load(vId, vName, vUid, vStat) {
        // The rows follow ids: what they show is in place before them.
        names = vName
        uids = vUid
        ids = vId
        var t = []
        for (var i = 0; i < vStat.length; ++i)
            t.push(!!vStat[i])
        loadedTicks = t
        ticks = t.slice()
    }

    // [{id, name, uid}] of the list, to name sensors by.
    function entries() {
        var out = []
        for (var i = 0; i < ids.length; ++i)
            out.push({ id: ids[i], name: names[i], uid: uids[i] })
        return out
    }

    function setTick(index, on) {
        var t = ticks.slice()
        t[index] = on
        ticks = t
    }

    function sameTicks(a, b) {
        if (a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i) {
            if (a[i] !== b[i])
                return false
        }
        return true
    }

    Label {
        visible: list.ids.length === 0
        text: Defines.tr(Defines.LBL_NO_SENSORS)
        color: Colors.muted(list.dark)
    }
    Repeater {
        objectName: "sensorTicks"
        model: list.ids.length
        // Names come from users and devices: shown as plain text, never as markup.
        delegate: RowLayout {
            Layout.fillWidth: true
            spacing: 0
            CheckBox {
                id: tick
                objectName: "sensorTick" + index
                checked: list.ticks[index] === true
                enabled: list.editable
                onToggled: list.setTick(index, checked)
            }
            // A long name gives way, the UID after it never does: two names alike up to their
            // end are told apart by it, and shown whole under the pointer.
            Label {
                objectName: "sensorName" + index
                text: list.names[index] || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                Layout.fillWidth: true
                TapHandler {
                    enabled: list.editable
                    onTapped: list.setTick(index, !tick.checked)
                }
                HoverHandler { id: nameHover }
                ToolTip.visible: nameHover.hovered && truncated
                ToolTip.text: text
                ToolTip.delay: 300
            }
            Label {
                objectName: "sensorUid" + index
                text: "(" + (list.uids[index] || "") + ")"
                textFormat: Text.PlainText
                Layout.leftMargin: 8
                TapHandler {
                    enabled: list.editable
                    onTapped: list.setTick(index, !tick.checked)
                }
            }
        }
    }
}
