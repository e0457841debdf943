import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../functions/DefinesString.js" as Defines

// Chooses the sensors that lie on a room: every sensor offered, ticked when placed.
Dialog {
    id: dialog
    // [{id, name, uid, checked}] as stored when the dialog was filled.
    property var sensors: []
    // What the rows show and what is saved, one per sensor; replaced whole on
    // every change, so that a row drawn anew shows the same.
    property var ticks: []
    signal save(var ids)

    function fill(vId, vName, vUID, vState) {
        var list = []
        var t = []
        for (var i = 0; i < vId.length; ++i) {
            list.push({ id: vId[i], name: vName[i], uid: vUID[i], checked: !!vState[i] })
            t.push(!!vState[i])
        }
        ticks = t
        sensors = list
    }

    function setChecked(index, on) {
        var t = ticks.slice()
        t[index] = on
        ticks = t
    }

    function checkedIds() {
        var ids = []
        for (var i = 0; i < sensors.length; ++i)
            if (ticks[i] === true)
                ids.push(sensors[i].id)
        return ids
    }

    // Keeps a row that takes the focus (Tab) inside the visible part.
    function showRow(item) {
        var top = item.mapToItem(rows, 0, 0).y
        if (top < flick.contentY)
            flick.contentY = top
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = top + item.height - flick.height
    }

    function focusRow(index, event) {
        var row = rowRepeater.itemAt(index)
        if (!row)
            return
        row.children[0].forceActiveFocus(Qt.TabFocusReason)
        event.accepted = true
    }

    title: Defines.tr(Defines.LBL_ROOM_SENSORS)
    modal: true
    // The keys follow the dialog as it opens, by mouse or by Space alike.
    focus: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: Overlay.overlay
    width: 440
    height: Math.min(520, Overlay.overlay ? Overlay.overlay.height - 40 : 520)
    onAccepted: save(checkedIds())
    // Filled anew for each opening: it starts at its first row, with the keys before it.
    onAboutToShow: {
        flick.contentY = 0
        flick.focus = true
    }

    footer: DialogButtonBox {
        Button {
            text: Defines.tr(Defines.BTN_CANCEL)
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "thbListSave"
            text: Defines.tr(Defines.BTN_SAVE)
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    // Every row exists at once: Tab walks them in order, however far down.
    Flickable {
        id: flick
        objectName: "thbList"
        // Holds the keys as the dialog opens; the first Tab (or Shift+Tab) goes
        // to the first (or last) row, not to the buttons below.
        focus: true
        Keys.onTabPressed: dialog.focusRow(0, event)
        Keys.onBacktabPressed: dialog.focusRow(rowRepeater.count - 1, event)
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows
            width: flick.width
            Repeater {
                id: rowRepeater
                model: dialog.sensors
                delegate: RowLayout {
                    width: rows.width
                    spacing: 4
                    CheckBox {
                        objectName: "thbCheck_" + modelData.id
                        checked: dialog.ticks[index] === true
                        onToggled: dialog.setChecked(index, checked)
                        onActiveFocusChanged: if (activeFocus) dialog.showRow(parent)
                    }
                    // A long name gives way, the UID after it never does: two names alike up to
                    // their end are told apart by it, and shown whole under the pointer.
                    Label {
                        objectName: "thbName_" + modelData.id
                        // Names come from devices and users: never read as markup.
                        text: modelData.name !== "" ? modelData.name : "#" + modelData.id
                        textFormat: Text.PlainText
                        elide: Label.ElideRight
                        Layout.fillWidth: true
                        HoverHandler { id: nameHover }
                        ToolTip.visible: nameHover.hovered && truncated
                        ToolTip.text: text
                        ToolTip.delay: 300
                    }
                    Label {
                        objectName: "thbUid_" + modelData.id
                        visible: modelData.name !== ""
                        text: "(" + modelData.uid + ")"
                        textFormat: Text.PlainText
                        Layout.leftMargin: 4
                        Layout.rightMargin: 8
                    }
                }
            }
        }
    }
}
