import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../functions/DefinesString.js" as Defines

// Chooses the sensors that lie on a room: every sensor offered, ticked when placed.
Dialog {
    id: dialog
    // [{id, name, uid, checked}]
    property var sensors: []
    signal save(var ids)

    function fill(vId, vName, vUID, vState) {
        var list = []
        for (var i = 0; i < vId.length; ++i)
            list.push({ id: vId[i], name: vName[i], uid: vUID[i], checked: vState[i] })
        sensors = list
    }

    function setChecked(index, on) {
        sensors[index].checked = on
    }

    function checkedIds() {
        var ids = []
        for (var i = 0; i < sensors.length; ++i)
            if (sensors[i].checked)
                ids.push(sensors[i].id)
        return ids
    }

    title: Defines.tr(Defines.LBL_ROOM_SENSORS)
    modal: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: Overlay.overlay
    width: 440
    height: Math.min(520, Overlay.overlay ? Overlay.overlay.height - 40 : 520)
    onAccepted: save(checkedIds())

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

    ListView {
        objectName: "thbList"
        anchors.fill: parent
        clip: true
        model: dialog.sensors
        ScrollBar.vertical: ScrollBar {}
        delegate: RowLayout {
            width: ListView.view.width
            spacing: 4
            CheckBox {
                objectName: "thbCheck_" + modelData.id
                checked: modelData.checked
                onToggled: dialog.setChecked(index, checked)
            }
            Label {
                // Names come from devices and users: never read as markup.
                text: modelData.name !== "" ? modelData.name + "  (" + modelData.uid + ")" : "#" + modelData.id
                textFormat: Text.PlainText
                elide: Label.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
