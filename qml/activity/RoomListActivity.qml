import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// The rooms as tiles of their pictures; the last tile adds a room. Managers
// and administrators change and remove rooms.
Page {
    id: page
    objectName: "NAME_ROOMS"
    title: Defines.tr(Defines.NAME_ROOMS)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    readonly property bool mayChange: sysUser.managerRole() || sysUser.adminRole()

    // The rooms as the last list brought them: [{id, name}], the add entry
    // last and only for those who may change rooms.
    property var rooms: []

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: refresh()

    // A list that could not be read shows no rooms and no add tile: the page says why.
    function refresh() {
        if (call.run(function() { sysMaps.update() }) !== StoreCall.Outcome.Done) {
            banner.show(Strings.tr(Strings.STR_ROOM_READ_ERR), "error")
        } else if (sysMaps.getReadError() !== "") {
            rooms = []
            banner.show(Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_ROOMS))
                        .arg(sysMaps.getReadError()), "error")
        }
    }

    function roomName(id) {
        for (var i = 0; i < rooms.length; ++i)
            if (rooms[i].id === id)
                return rooms[i].name
        return ""
    }

    function openRoom(id) {
        if (id === 0) {
            if (mayChange)
                roomDialog.openFor(0, "")
            return
        }
        page.StackView.view.push(Qt.resolvedUrl("RoomActivity.qml"), { idMap: id, roomName: roomName(id) })
    }

    // Runs one change; on success a log entry, the confirmation and a fresh list.
    // True when the change is over: done, or its room already gone (said in
    // goneKind's words, the list read again); false when it failed.
    function change(command, logText, okText, errorText, name, goneKind) {
        if (!mayChange)
            return false
        roomGone = false
        var outcome = call.run(command)
        if (outcome === StoreCall.Outcome.Busy)
            return false
        if (roomGone) {
            banner.show(Strings.tr(Strings.STR_ROOM_GONE).arg(name), goneKind)
            refresh()
            return true
        }
        if (outcome !== StoreCall.Outcome.Done || call.value !== true) {
            banner.show(errorText, "error")
            return false
        }
        syslog.sendReportMessage(logText)
        banner.show(okText, "ok")
        refresh()
        return true
    }

    function saveRoom(id, name, path) {
        if (id === 0)
            return change(function() { return sysMaps.createMap(name, path) },
                          Strings.tr(Strings.STR_LOG_ROOM_CREATED).arg(name),
                          Strings.tr(Strings.STR_ROOM_CREATED), Strings.tr(Strings.STR_ROOM_CREATE_ERR), name, "error")
        // A room gone meanwhile was not renamed.
        return change(function() { return sysMaps.editMap(id, name, path) },
                      Strings.tr(Strings.STR_LOG_ROOM_EDITED).arg(name),
                      Strings.tr(Strings.STR_ROOM_EDITED), Strings.tr(Strings.STR_ROOM_EDIT_ERR), roomName(id),
                      "error")
    }

    function roomSaveError(id) {
        return Strings.tr(id === 0 ? Strings.STR_ROOM_CREATE_ERR : Strings.STR_ROOM_EDIT_ERR)
    }

    function removeRoom(id) {
        var name = roomName(id)
        return change(function() { return sysMaps.removeMap(id) },
                      Strings.tr(Strings.STR_LOG_ROOM_REMOVED).arg(name),
                      Strings.tr(Strings.STR_ROOM_REMOVED), Strings.tr(Strings.STR_ROOM_REMOVE_ERR), name, "info")
    }

    StoreCall { id: call }

    // The change that runs found its room deleted elsewhere.
    property bool roomGone: false
    Connections {
        target: sysMaps
        enabled: call.running
        function onRoomGone(id) { page.roomGone = true }
        function onGetMapListComplete(vId, vName) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                if (vId[i] !== 0 || page.mayChange)
                    list.push({ id: vId[i], name: vName[i] })
            // A new list makes new tiles, which read their pictures afresh.
            page.rooms = list
        }
    }

    RoomDialog {
        id: roomDialog
        objectName: "roomDialog"
        onSave: {
            if (page.saveRoom(roomId, name, path))
                close()
            else
                failed(page.roomSaveError(roomId))
        }
    }

    ConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        property double roomId: 0
        title: Defines.tr(Defines.BTN_REMOVE)
        acceptText: Defines.tr(Defines.BTN_REMOVE)
        onAccepted: page.removeRoom(roomId)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        GridView {
            id: grid
            objectName: "roomGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 220)))
            cellHeight: 190
            model: page.rooms
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                width: grid.cellWidth
                height: grid.cellHeight
                RoomMiniature {
                    id: miniature
                    objectName: "room_" + modelData.id
                    anchors.fill: parent
                    anchors.margins: 6
                    roomId: modelData.id
                    name: modelData.name
                    mayChange: page.mayChange
                    onOpened: page.openRoom(roomId)
                    onEditClicked: roomDialog.openFor(roomId, name)
                    onRemoveClicked: {
                        removeDialog.roomId = roomId
                        removeDialog.text = Strings.tr(Strings.STR_ROOM_REMOVE_ASK).arg(name)
                        removeDialog.open()
                    }
                }
            }
        }
    }
}
