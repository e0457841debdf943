import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import CorvaneControls 1.0
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// One room's picture with a marker per placed sensor, coloured by its state.
// Managers and administrators drag markers and choose the room's sensors.
Page {
    id: page
    objectName: "NAME_ROOM"
    title: roomName

    property double idMap: 0
    property string roomName: ""

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    readonly property bool mayChange: sysUser.managerRole() || sysUser.adminRole()
    // Markers are refreshed this often while the page is shown.
    property int refreshInterval: 120000
    // [{id, type, uid, tip, state, x, y}], positions in the picture's own pixels.
    property var markers: []
    // A marker is being dragged: no refresh may move it meanwhile.
    property bool dragging: false
    // The picture drawn at this fraction of its own size.
    readonly property real scale: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                  ? Math.min(view.width / picture.implicitWidth, view.height / picture.implicitHeight) : 1
    readonly property bool shown: StackView.status === StackView.Active

    background: Rectangle { color: Colors.page(page.dark) }

    // Markers a few tens of pixels apart would draw their names over each other.
    readonly property var namePlaces: Store.labelPlaces(markers.map(function(m) {
        return { x: m.x * scale, y: m.y * scale, w: nameMetrics.advanceWidth(m.uid) + 4, h: nameMetrics.height + 4 }
    }), 13)
    Label {
        id: nameProbe
        visible: false
        font.pixelSize: 11
    }
    FontMetrics {
        id: nameMetrics
        font: nameProbe.font
    }

    Component.onCompleted: {
        picture.setImage(sysMaps.getImage(idMap))
        refresh()
    }

    // Markers that could not be read are not shown as a room without sensors: the page says why.
    function refresh() {
        if (call.run(function() { sysMaps.getSensPlace(page.idMap, sysUser.id) }) === StoreCall.Outcome.Failed)
            banner.show(Strings.tr(Strings.STR_ROOM_READ_ERR), "error")
        else if (sysMaps.getReadError() !== "")
            readFailed(Strings.STR_READ_MARKERS, sysMaps.getReadError())
        else if (banner.text === readFailure)
            banner.show("")
    }

    // The last read failure said, taken back once the markers are read.
    property string readFailure: ""

    function readFailed(what, reason) {
        readFailure = Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(what)).arg(reason)
        banner.show(readFailure, "error")
    }

    // Stores where a dragged marker was let go, in the picture's own pixels.
    function placeMarker(index, centreX, centreY) {
        var m = markers[index]
        var x = Math.round(centreX / scale)
        var y = Math.round(centreY / scale)
        var outcome = call.run(function() { return sysMaps.saveSensPlace(page.idMap, m.id, x, y) })
        var stored = outcome === StoreCall.Outcome.Done && call.value === true
        if (stored) {
            m.x = x
            m.y = y
        }
        // New delegates bound to the stored place, once the released one is done
        // (the drag has set the old one's place; an equal list would keep it).
        Qt.callLater(function() {
            if (!stored) {
                // Moved to another room or taken off meanwhile: the plan shows the room as it is now.
                page.refresh()
                var here = page.markers.some(function(other) { return other.id === m.id })
                banner.show(Strings.tr(here ? Strings.STR_ROOM_PLACE_ERR : Strings.STR_ROOM_PLACE_GONE), "error")
            }
            var list = page.markers
            page.markers = []
            page.markers = list
        })
    }

    function chooseSensors() {
        if (!mayChange)
            return
        if (call.run(function() { sysMaps.sensByMap(page.idMap, sysUser.id) }) !== StoreCall.Outcome.Done) {
            banner.show(Strings.tr(Strings.STR_ROOM_READ_ERR), "error")
            return
        }
        if (sysMaps.getReadError() !== "") {
            readFailed(Strings.STR_READ_ROOM_SENSORS, sysMaps.getReadError())
            return
        }
        if (chooser.sensors.length === 0) {
            // Nothing to offer: either the user has no sensors, or each lies in another room.
            userSensors = 0
            call.run(function() { sysUser.getListSensors(sysUser.id) })
            if (sysUser.getReadError() !== "")
                readFailed(Strings.STR_READ_ROOM_SENSORS, sysUser.getReadError())
            else
                banner.show(Strings.tr(userSensors > 0 ? Strings.STR_ROOM_ALL_PLACED : Strings.STR_ROOM_NO_SENSORS),
                            "info")
            return
        }
        chooser.open()
    }

    function namesOf(ids) {
        return Store.sensorNames(thbCardModel, ids, chooser.sensors)
    }

    function saveSensors(ids) {
        if (!mayChange)
            return
        placedElsewhere = []
        var outcome = call.run(function() { return sysMaps.saveSensByMap(page.idMap, ids) })
        if (placedElsewhere.length > 0) {
            banner.show(Strings.tr(Strings.STR_ROOM_SENS_ELSEWHERE).arg(namesOf(placedElsewhere)), "error")
            refresh()
            return
        }
        if (outcome === StoreCall.Outcome.Done && call.value === true) {
            syslog.sendReportMessage(ids.length > 0
                                     ? Strings.tr(Strings.STR_LOG_ROOM_SENSORS).arg(roomName).arg(namesOf(ids))
                                     : Strings.tr(Strings.STR_LOG_ROOM_EMPTIED).arg(roomName))
            banner.show(Strings.tr(Strings.STR_ROOM_SENS_SAVED), "ok")
        } else {
            banner.show(Strings.tr(Strings.STR_ROOM_SENS_ERR), "error")
        }
        refresh()
    }

    function stateColor(state) {
        return state === 0 ? Colors.SUCCESS : state === 2 ? Colors.ERROR : "#9E9E9E"
    }

    StoreCall { id: call }

    // The sensors the save found placed on another room since the chooser was read.
    property var placedElsewhere: []
    // How many sensors the user's list holds, as the last ask answered.
    property int userSensors: 0
    Connections {
        target: sysUser
        enabled: call.running
        function onGetListSensorsComplete(idSens, nameSens, uidSens, statSens) { page.userSensors = idSens.length }
    }

    Connections {
        target: sysMaps
        enabled: call.running
        function onGetSensPlaceComplete(vsId, vsType, vsUid, vsTip, vsFlagStat, vsX, vsY, size) {
            var list = []
            for (var i = 0; i < size; ++i)
                list.push({ id: vsId[i], type: vsType[i], uid: vsUid[i], tip: vsTip[i], state: vsFlagStat[i],
                            x: vsX[i], y: vsY[i] })
            page.markers = list
        }
        function onPlacedElsewhere(idMap, ids) { page.placedElsewhere = Store.array(ids) }
        function onSensByMapComplete(vId, vName, vUID, vState) {
            chooser.fill(vId, vName, vUID, vState)
        }
    }

    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: page.refreshInterval
        repeat: true
        // Sends nothing while the page is hidden or a marker is held.
        running: page.shown && !page.dragging
        onTriggered: page.refresh()
    }

    PopUpThbList {
        id: chooser
        objectName: "thbChooser"
        onSave: page.saveSensors(ids)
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

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Repeater {
                model: [[0, Defines.LBL_STATE_OK], [1, Defines.LBL_STATE_STALE], [2, Defines.LBL_STATE_OUT]]
                RowLayout {
                    spacing: 6
                    Rectangle { width: 14; height: 14; radius: 7; color: page.stateColor(modelData[0]) }
                    Label { text: Defines.tr(modelData[1]) }
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "sensorsButton"
                text: Defines.tr(Defines.BTN_ROOM_SENSORS)
                visible: page.mayChange
                onClicked: page.chooseSensors()
            }
        }

        Item {
            id: view
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ImageItem {
                id: picture
                objectName: "roomPicture"
                width: implicitWidth * page.scale
                height: implicitHeight * page.scale
                anchors.centerIn: parent

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    enabled: page.mayChange
                    onClicked: contextMenu.popup()
                }

                Menu {
                    id: contextMenu
                    objectName: "roomContextMenu"
                    MenuItem {
                        text: Defines.tr(Defines.BTN_ROOM_SENSORS)
                        onTriggered: page.chooseSensors()
                    }
                }

                Repeater {
                    objectName: "markers"
                    model: page.markers
                    Rectangle {
                        id: marker
                        objectName: "marker_" + modelData.id
                        readonly property int markerState: modelData.state
                        width: 26
                        height: 26
                        radius: 13
                        x: modelData.x * page.scale - width / 2
                        y: modelData.y * page.scale - height / 2
                        color: page.stateColor(modelData.state)
                        border.color: "white"
                        border.width: 2
                        Label {
                            anchors.centerIn: parent
                            text: modelData.type === 1 ? "1" : "2"
                            color: "white"
                            font.pixelSize: 11
                            font.bold: true
                        }
                        // Drawn over its neighbours while pointed at.
                        z: markerArea.containsMouse ? 1 : 0
                        Label {
                            objectName: "markerUid"
                            readonly property string place: page.namePlaces[index] !== undefined
                                                            ? page.namePlaces[index] : "below"
                            visible: place !== "" || markerArea.containsMouse
                            y: place === "above" ? -height : parent.height
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.uid
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: "#263238"
                            background: Rectangle { color: "#E6FFFFFF"; radius: 3 }
                            padding: 2
                        }
                        MouseArea {
                            id: markerArea
                            anchors.fill: parent
                            hoverEnabled: true
                            drag.target: page.mayChange ? marker : null
                            drag.minimumX: -marker.width / 2
                            drag.maximumX: picture.width - marker.width / 2
                            drag.minimumY: -marker.height / 2
                            drag.maximumY: picture.height - marker.height / 2
                            onPressed: if (page.mayChange) page.dragging = true
                            onReleased: {
                                if (!page.dragging)
                                    return
                                page.placeMarker(index, marker.x + marker.width / 2, marker.y + marker.height / 2)
                                page.dragging = false
                            }
                            onCanceled: page.dragging = false
                        }
                        ToolTip {
                            visible: markerArea.containsMouse && !page.dragging
                            // The text comes from the database: never read as markup.
                            contentItem: Label { text: modelData.tip; textFormat: Text.PlainText }
                        }
                    }
                }
            }
        }
    }
}
