import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"
import "../functions/Transport.js" as Transport

// The transport dashboard: stations on the map, station and sensor
// statistics, daily shipments and the last cut-offs, refreshed by a timer.
ServerPage {
    id: page
    objectName: "PageMap"
    title: qsTr("Карта")

    // The refresh runs only while the page is shown, so that it never takes
    // the one request slot from a save on another page.
    property alias refreshInterval: refresh.interval
    keepsLastAnswer: true
    property var bsStats: ({ size: 0, cntTrip: 0, cntSignalOk: 0, cntSignalNo: 0, cntBatLow: 0 })
    property var sensStats: ({ size: 0, cntConfig: 0, cntSignalOk: 0, cntSignalNo: 0, cntBatLow: 0 })
    property var sensors: []
    property var checked: ({})
    property var shipments: []
    property var cutOffs: []

    // Stations, then sensors, daily shipments and cut-offs, each sent on the completion of the one before.
    function update() {
        sendRefresh(function() { serverApi.reqGetBsArray() }, "reqGetBsArrayComplete", function() {
            banner.show("", "info")
            sendRefresh(function() { serverApi.reqGetSensArray() }, "reqGetSensArrayComplete", sensorsArrived)
            listen.enabled = true
            bs.refrashStatistic()
            listen.enabled = false
            bsStats = { size: bs.size, cntTrip: bs.cntTrip, cntSignalOk: bs.cntSignalOk, cntSignalNo: bs.cntSignalNo,
                        cntBatLow: bs.cntBatLow }
        })
    }

    function sensorsArrived() {
        listen.enabled = true
        sensor.refrashStatistic()
        sensor.showList(3)
        listen.enabled = false
        sensStats = { size: sensor.size, cntConfig: sensor.cntConfig, cntSignalOk: sensor.cntSignalOk,
                      cntSignalNo: sensor.cntSignalNo, cntBatLow: sensor.cntBatLow }
        sendRefresh(function() { serverApi.reqGetDailyTrips(30) }, "reqGetDailyTripsComplete", function() {
            sendRefresh(function() { serverApi.reqGetLastCutOff(30) }, "reqGetLastCutOffComplete", function() {
                listen.enabled = true
                trip.showShipmentPlaceStatistic()
                listen.enabled = false
            })
            listen.enabled = true
            trip.showShipmentStatistic()
            listen.enabled = false
        })
    }

    function open(file, properties) {
        page.StackView.view.push(Qt.resolvedUrl(file), properties)
    }

    Timer {
        id: refresh
        objectName: "refreshTimer"
        interval: 60000
        repeat: true
        triggeredOnStart: true
        running: page.visible
        onTriggered: page.update()
    }

    Connections {
        id: listen
        target: bs
        enabled: false
        function onInfoForMapComplete(vName, vMac, vLat, vLong, vTrip) {
            var rows = []
            for (var i = 0; i < vMac.length; ++i)
                rows.push({ lat: vLat[i], lon: vLong[i], title: vName[i], mac: vMac[i],
                            color: vTrip[i] ? "#FDA700" : "#1976D2" })
            map.markers = rows
            map.showRegion(bs.latMax, bs.longMin, bs.latMin, bs.longMax)
        }
    }
    Connections {
        target: sensor
        enabled: listen.enabled
        function onShowListComplete(vId, vTime, vTemp, vHum, vPress, vUID, vType, vName, vBat, vTempH, vTempL, vHumH,
                                    vHumL, vPressH, vPressL, vSettings, vMeasInt, vTxInt, vTxSnr, vBsName, vBsMac) {
            var rows = []
            for (var i = 0; i < vUID.length; ++i)
                rows.push({ id: vId[i], mac: vUID[i], name: vName[i], type: vType[i], time: vTime[i], temp: vTemp[i],
                            hum: vHum[i], pres: vPress[i],
                            bsName: Transport.stationText(Transport.listedName(vBsName[i]), vBsMac[i]) })
            page.checked = sensor.mapChecked
            page.sensors = rows
        }
    }
    Connections {
        target: trip
        enabled: listen.enabled
        function onShowShipmentStatisticComplete(vDate, vVal, vData) {
            var rows = []
            for (var i = 0; i < vDate.length; ++i)
                rows.push({ date: vDate[i], ratio: vVal[i], count: vData[i] })
            page.shipments = rows
        }
        function onShowShipmentPlaceStatisticComplete(vDate, vBs, vStock, vAddress) {
            var rows = []
            for (var i = 0; i < vDate.length; ++i)
                rows.push({ date: vDate[i], bs: vBs[i], stock: vStock[i], address: vAddress[i] })
            page.cutOffs = rows
        }
    }

    component Stat: ToolButton {
        property int count: 0
        property string caption: ""
        // No count before the server has given one.
        text: caption + ": " + (page.answeredAt !== null ? count : "—")
        font.pixelSize: 13
    }


    TrMap {
        id: map
        objectName: "map"
        placedLater: true
        Layout.fillWidth: true
        Layout.preferredHeight: 300
        onMarkerClicked: page.open("PageBsAbout.qml", { mac: markers[index].mac })
    }
    Flow {
        Layout.fillWidth: true
        spacing: 4
        Stat { objectName: "bsAll"; caption: qsTr("Станции"); count: page.bsStats.size; onClicked: page.open("PageBs.qml", { filter: 1 }) }
        Stat { objectName: "bsTrip"; caption: qsTr("В рейсе"); count: page.bsStats.cntTrip; onClicked: page.open("PageBs.qml", { filter: 2 }) }
        Stat { objectName: "bsSignalOk"; caption: qsTr("Связь есть"); count: page.bsStats.cntSignalOk; onClicked: page.open("PageBs.qml", { filter: 3 }) }
        Stat { objectName: "bsSignalNo"; caption: qsTr("Нет связи"); count: page.bsStats.cntSignalNo; onClicked: page.open("PageBs.qml", { filter: 4 }) }
        Stat { objectName: "bsBatLow"; caption: qsTr("Батарея разряжена"); count: page.bsStats.cntBatLow; onClicked: page.open("PageBs.qml", { filter: 5 }) }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 4
        // Drawn as its neighbours are: same font, padding and line.
        Label {
            objectName: "sensAll"
            text: qsTr("Датчики: %1").arg(page.answeredAt !== null ? page.sensStats.size : "—")
            font.pixelSize: sensConfig.font.pixelSize
            font.weight: sensConfig.font.weight
            font.capitalization: Font.AllUppercase
            leftPadding: sensConfig.leftPadding
            rightPadding: sensConfig.rightPadding
            height: sensConfig.height
            verticalAlignment: Text.AlignVCenter
        }
        Stat { id: sensConfig; objectName: "sensConfig"; caption: qsTr("Настройки применены"); count: page.sensStats.cntConfig; onClicked: page.open("PageSensors.qml", { filter: 2 }) }
        Stat { objectName: "sensSignalOk"; caption: qsTr("На связи"); count: page.sensStats.cntSignalOk; onClicked: page.open("PageSensors.qml", { filter: 3 }) }
        Stat { objectName: "sensSignalNo"; caption: qsTr("Не на связи"); count: page.sensStats.cntSignalNo; onClicked: page.open("PageSensors.qml", { filter: 4 }) }
        Stat { objectName: "sensBatLow"; caption: qsTr("Батарея разряжена"); count: page.sensStats.cntBatLow; onClicked: page.open("PageSensors.qml", { filter: 5 }) }
    }
    Repeater {
        objectName: "sensorRows"
        model: page.sensors
        Label {
            objectName: "sensorCard"
            Layout.fillWidth: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.PlainText
            opacity: page.checked[String(modelData.id)] === false ? 0.5 : 1
            text: modelData.name + "  " + (Transport.hasReading(modelData.time)
                                           ? Transport.readingText(modelData.type, modelData.temp, modelData.hum,
                                                                   modelData.pres)
                                           : qsTr("показаний ещё нет")) + "  " + modelData.bsName
        }
    }
    Label { text: qsTr("Отгрузки за день"); font.bold: true; visible: page.shipments.length > 0 }
    Repeater {
        objectName: "shipmentList"
        model: page.shipments
        Label { objectName: "shipmentRow"; Layout.fillWidth: true; wrapMode: Text.WrapAtWordBoundaryOrAnywhere; textFormat: Text.PlainText; text: modelData.date + ": " + modelData.count }
    }
    Label { text: qsTr("Последние отгрузки"); font.bold: true; visible: page.cutOffs.length > 0 }
    Repeater {
        objectName: "cutOffList"
        model: page.cutOffs
        Label {
            objectName: "cutOffRow"
            Layout.fillWidth: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.PlainText
            text: modelData.date + "  " + modelData.bs + "  " + modelData.stock + "  " + modelData.address
        }
    }
}
