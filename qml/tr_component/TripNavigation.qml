import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Day, then base station, then trip; the trip's sensors and the marker
// choices. It sends through the trip page, one request at a time, and calls
// the model slots with `reading` set so that the page takes their answers.
ColumnLayout {
    id: nav

    // The page that sends the requests (a ServerPage).
    property var page
    property bool reading: false
    property var days: []
    property var stations: []
    property var trips: []
    property var sensors: []
    property string day: ""
    property string station: ""
    property double tripId: -1
    property alias markerDelay: markerTimer.interval
    readonly property alias meas: measBox.checked
    readonly property alias measLim: limBox.checked
    readonly property alias cutOff: cutOffBox.checked
    readonly property alias addCutOff: addCutOffBox.checked
    readonly property alias allClients: clientsBox.checked

    // The day chosen, for the trip table.
    signal daySelected(string date)
    signal stationSelected(string mac)

    spacing: 6

    function read(slot) {
        reading = true
        slot()
        reading = false
    }

    function start() {
        return page.sendRead(qsTr("Не удалось прочитать рейсы."), function() { serverApi.reqGetTripsBsArray() },
                             "reqGetTripsBsArrayComplete", function() {
            nav.readClients()
            nav.read(function() { trip.showDateOfTrips() })
        }, nav.start)
    }

    // The clients name the unloading points and give the markers of "Все клиенты".
    function readClients() {
        return page.sendRead(qsTr("Не удалось прочитать клиентов."), function() { serverApi.reqGetClientArray() },
                             "reqGetClientArrayComplete", null, nav.readClients)
    }

    function chooseDay(date) {
        markerTimer.stop()
        day = date
        station = ""
        tripId = -1
        trips = []
        sensors = []
        read(function() { trip.showBsByDate(date) })
        daySelected(date)
    }

    function chooseStation(mac) {
        markerTimer.stop()
        station = mac
        tripId = -1
        sensors = []
        read(function() { trip.showTripFromBs(mac, nav.day) })
        stationSelected(mac)
    }

    function chooseTrip(id) {
        return page.sendRead(qsTr("Не удалось прочитать трек и показания рейса."), function() {
            serverApi.reqGetMeasFromTrip(id)
        }, "reqGetMeasFromTripComplete", function() {
            nav.tripId = id
            nav.read(function() { sensor.showSensBs() })
        })
    }

    function selectedMacs() {
        return sensors.filter(function(s) { return s.checked }).map(function(s) { return s.mac })
    }

    function toggleSensor(index) {
        var list = sensors.slice()
        list[index] = Object.assign({}, list[index], { checked: !list[index].checked })
        sensors = list
        requestMarkers()
    }

    // The markers follow after a short pause, so that quick changes give one redraw.
    function requestMarkers() {
        markerTimer.restart()
    }

    function showMarkers() {
        var macs = selectedMacs()
        read(function() {
            trip.showTripMarker(macs, nav.meas, nav.measLim, nav.cutOff, nav.addCutOff)
            if (nav.allClients)
                client.showClientMarker()
        })
    }

    Timer {
        id: markerTimer
        interval: 150
        onTriggered: nav.showMarkers()
    }

    Connections {
        target: trip
        enabled: nav.reading
        function onShowDateOfTripsComplete(vId, vDate, vData) {
            var list = []
            for (var i = 0; i < vDate.length; ++i)
                list.push({ date: vDate[i], text: vData[i] })
            nav.days = list
        }
        function onShowBsByDateComplete(vId, vMac, vData, vGroup) {
            var list = []
            for (var i = 0; i < vMac.length; ++i)
                list.push({ mac: vMac[i], text: vData[i], group: vGroup[i],
                            first: i === 0 || vGroup[i] !== vGroup[i - 1] })
            nav.stations = list
        }
        function onShowTripFromBsComplete(vId, vDate, vData) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ id: vId[i], text: vData[i] })
            nav.trips = list
        }
    }

    Connections {
        target: sensor
        enabled: nav.reading
        function onShowSensBsComplete(vId, vTime, vTemp, vHum, vPress, vUID, vType, vName) {
            var list = []
            for (var i = 0; i < vUID.length; ++i)
                list.push({ mac: vUID[i], name: vName[i], checked: true })
            nav.sensors = list
            trip.showTripLine()
        }
    }

    Label { text: qsTr("Дни"); font.bold: true }
    Repeater {
        objectName: "navDays"
        model: nav.days
        delegate: ServerCard {
            objectName: "day"
            heading: modelData.text
            highlighted: modelData.date === nav.day
            enabled: !nav.page.waiting
            Layout.fillWidth: true
            onClicked: nav.chooseDay(modelData.date)
        }
    }

    Label { text: qsTr("Базовые станции"); font.bold: true; visible: nav.stations.length > 0 }
    Repeater {
        objectName: "navStations"
        model: nav.stations
        delegate: ColumnLayout {
            Layout.fillWidth: true
            // Wrapped within the panel: a label of its own width would widen every card.
            Label {
                visible: modelData.first
                text: modelData.group
                textFormat: Text.PlainText
                font.italic: true
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                Layout.fillWidth: true
            }
            ServerCard {
                objectName: "station"
                heading: modelData.text
                highlighted: modelData.mac === nav.station
                enabled: !nav.page.waiting
                Layout.fillWidth: true
                onClicked: nav.chooseStation(modelData.mac)
            }
        }
    }

    Label { text: qsTr("Рейсы"); font.bold: true; visible: nav.trips.length > 0 }
    Repeater {
        objectName: "navTrips"
        model: nav.trips
        delegate: ServerCard {
            objectName: "trip"
            heading: modelData.text
            highlighted: modelData.id === nav.tripId
            enabled: !nav.page.waiting
            Layout.fillWidth: true
            onClicked: nav.chooseTrip(modelData.id)
        }
    }

    Label { text: qsTr("Датчики"); font.bold: true; visible: nav.sensors.length > 0 }
    Repeater {
        objectName: "navSensors"
        model: nav.sensors
        delegate: RowLayout {
            Layout.fillWidth: true
            CheckBox {
                objectName: "sensor"
                checked: modelData.checked
                onClicked: nav.toggleSensor(index)
            }
            Label {
                text: modelData.name + " (" + modelData.mac + ")"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    CheckBox { id: measBox; objectName: "measBox"; text: qsTr("Измерения"); checked: true; onToggled: nav.requestMarkers() }
    CheckBox { id: limBox; objectName: "limBox"; text: qsTr("Выходы"); checked: true; onToggled: nav.requestMarkers() }
    CheckBox { id: cutOffBox; objectName: "cutOffBox"; text: qsTr("Точки разгрузки"); checked: true; onToggled: nav.requestMarkers() }
    CheckBox { id: addCutOffBox; objectName: "addCutOffBox"; text: qsTr("Добавление точек разгрузки"); onToggled: nav.requestMarkers() }
    CheckBox { id: clientsBox; objectName: "clientsBox"; text: qsTr("Все клиенты"); onToggled: nav.requestMarkers() }
}
