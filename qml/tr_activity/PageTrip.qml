import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"
import "../functions/DefinesString.js" as Defines
import "../functions/Usb.js" as Usb

// Trips on the map: the navigation panel on the left; on the right the
// track with its markers, the charts and the table of the chosen sensors,
// or the trip table of the chosen day.
ServerPage {
    id: page
    objectName: "NAME_TRIP"
    title: qsTr("Рейсы")

    property var tripMarkers: []
    property var clientMarkers: []
    property var measRows: []
    property bool tableMode: false
    property bool reading: false
    // The marker whose pop-up is open.
    property var chosen: null
    property var choices: []
    property string choiceHash: ""

    Component.onCompleted: {
        trip.removeTripData()
        nav.start()
    }
    // What a pop-up asked for is told in it, not in the banner behind it.
    onRequestFailed: {
        var shown = inView(choicePopup) ? choiceBanner : inView(markerPopup) ? markerBanner : null
        if (shown === null)
            return
        shown.show(banner.text, "error")
        failureToldInPopup()
    }

    function read(slot) {
        reading = true
        slot()
        reading = false
    }

    // Another day or station: the last trip's track, markers, charts and table go.
    function clearTrip() {
        trip.removeTripData()
        map.path = []
        map.markers = []
        tripMarkers = []
        clientMarkers = []
        measRows = []
        tempChart.drawTrip([])
        humChart.drawTrip([])
        presChart.drawTrip([])
    }

    function openMarker(index) {
        var all = tripMarkers.concat(clientMarkers)
        chosen = all[index]
        markerBanner.show("", "info")
        markerPopup.open()
    }

    // Where an unloading can be added: a station position, which carries its time.
    function canAddCutOff(marker) {
        return clientEditor && !!marker && marker.kind === 4 && typeof marker.time === "string" && marker.time !== ""
    }

    // The server proposes the stocks near the marker; the user picks one.
    function proposeCutOff(marker) {
        if (!canAddCutOff(marker))
            return false
        markerBanner.show("", "info")
        return sendRead(qsTr("Не удалось получить склады рядом с точкой."), function() {
            serverApi.reqPostSetClientAuto(marker.lat, marker.lon, marker.time, String(nav.tripId))
        }, "reqPostSetClientAutoComplete", function(msg, hash, vCid, vClient, vAdr) {
            markerPopup.close()
            if (msg !== "")
                banner.show(msg, "info")
            var list = []
            for (var i = 0; i < vCid.length; ++i)
                list.push({ cid: vCid[i], client: vClient[i], address: vAdr[i] })
            page.choiceHash = hash
            page.choices = list
            if (list.length > 0)
                choicePopup.open()
        }, null, rereadTrip)
    }

    // The trip as the server now holds it, after a change whose outcome is unknown.
    function rereadTrip() {
        nav.chooseTrip(nav.tripId)
    }

    function saveChoice(cid) {
        var hash = choiceHash
        choiceBanner.show("", "info")
        sendChange(qsTr("Точка разгрузки рейса не сохранена."), function() {
            serverApi.reqPostClientSaveChoice(hash, cid)
        }, "reqPostClientSaveChoiceComplete", function(msg) {
            choicePopup.close()
            banner.show(msg, "info")
            // The trip again, with its new unloading point.
            nav.chooseTrip(nav.tripId)
        }, "", rereadTrip)
    }

    Connections {
        target: trip
        enabled: nav.reading
        function onShowTripLineComplete(latMin, latMax, longMin, longMax, vLat, vLong) {
            var points = []
            for (var i = 0; i < vLat.length; ++i)
                points.push({ lat: vLat[i], lon: vLong[i] })
            map.path = points
            if (points.length > 0)
                map.showRegion(latMax, longMin, latMin, longMax)
            nav.requestMarkers()
        }
        function onShowTripMarkerComplete(vDateTime, vData, vLat, vLong, vClr, vType) {
            var list = []
            for (var i = 0; i < vLat.length; ++i)
                list.push({ lat: vLat[i], lon: vLong[i], color: vClr[i], kind: vType[i], popup: vData[i],
                            time: vDateTime[i], title: "" })
            page.tripMarkers = list
            page.clientMarkers = []
            map.markers = list
            var macs = nav.selectedMacs()
            tempChart.drawTrip(macs)
            humChart.drawTrip(macs)
            presChart.drawTrip(macs)
            page.read(function() { sensor.showSensBsMeas(macs) })
        }
    }

    Connections {
        target: client
        enabled: nav.reading
        function onShowClientMarkerComplete(vData, vLat, vLong) {
            var list = []
            for (var i = 0; i < vLat.length; ++i)
                if (vLat[i] !== "" && vLong[i] !== "")
                    list.push({ lat: vLat[i], lon: vLong[i], color: "#6A1B9A", title: vData[i] })
            page.clientMarkers = list
            map.markers = page.tripMarkers.concat(list)
        }
    }

    Connections {
        target: sensor
        enabled: page.reading
        function onShowSensMeasComplete(vTime, vTemp, vHum, vPress, vType, vName, vUID, vTempH, vTempL, vHumH,
                                        vHumL, vPressH, vPressL) {
            var rows = []
            // A quantity the sensor's model does not measure comes as 0: its cell stays empty.
            for (var i = 0; i < vTime.length; ++i)
                rows.push({ sensor: vName[i] + " (" + vUID[i] + ")", time: vTime[i], temp: vTemp[i],
                            hum: Usb.hasHumidity(vType[i]) ? vHum[i] : NaN,
                            pres: Usb.hasPressure(vType[i]) ? vPress[i] : NaN,
                            tempLow: vTempL[i], tempHigh: vTempH[i], humLow: vHumL[i], humHigh: vHumH[i],
                            presLow: vPressL[i], presHigh: vPressH[i] })
            page.measRows = rows
        }
    }

    Popup {
        id: markerPopup
        objectName: "markerPopup"
        modal: true
        Overlay.modal: DimLayer {}
        anchors.centerIn: Overlay.overlay
        width: 420
        ColumnLayout {
            anchors.fill: parent
            // The pop-up text comes marked up and escaped by the reply parser.
            Label {
                objectName: "markerText"
                text: page.chosen && page.chosen.popup !== undefined ? page.chosen.popup : ""
                textFormat: Text.RichText
                visible: text !== ""
                wrapMode: Label.Wrap
                Layout.fillWidth: true
            }
            Label {
                text: page.chosen && page.chosen.popup === undefined ? page.chosen.title : ""
                textFormat: Text.PlainText
                visible: text !== ""
            }
            Button {
                id: proposeButton
                objectName: "proposeCutOff"
                text: qsTr("Добавить точку разгрузки")
                visible: page.canAddCutOff(page.chosen)
                enabled: !page.waiting
                onClicked: page.proposeCutOff(page.chosen)
            }
            StatusBanner {
                id: markerBanner
                objectName: "markerBanner"
                visible: proposeButton.visible
                busy: page.waiting
                Layout.fillWidth: true
            }
        }
    }

    Popup {
        id: choicePopup
        objectName: "cutOffPopup"
        modal: true
        Overlay.modal: DimLayer {}
        anchors.centerIn: Overlay.overlay
        width: 480
        closePolicy: page.waiting ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        ColumnLayout {
            anchors.fill: parent
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Label { text: qsTr("Точки разргузки"); font.bold: true; font.pixelSize: 16 }
                StatusBanner {
                    id: choiceBanner
                    objectName: "choiceBanner"
                    busy: page.waiting
                    Layout.fillWidth: true
                }
            }
            Repeater {
                objectName: "cutOffChoices"
                model: page.choices
                delegate: ServerCard {
                    objectName: "choiceCard"
                    heading: modelData.client
                    lines: [modelData.address]
                    enabled: !page.waiting
                    onClicked: page.saveChoice(modelData.cid)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        TripNavigation {
            id: nav
            objectName: "tripNavigation"
            page: page
            enabled: !tripList.waiting
            // Its own width; a nested layout would otherwise share the row by its contents.
            Layout.fillWidth: false
            Layout.preferredWidth: 280
            Layout.maximumWidth: 280
            Layout.alignment: Qt.AlignTop
            onDaySelected: {
                page.clearTrip()
                if (page.tableMode)
                    tripList.date = date
            }
            onStationSelected: page.clearTrip()
        }

        ColumnLayout {
            objectName: "tripView"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 12

            TabBar {
                id: modeBar
                Layout.fillWidth: true
                enabled: !page.waiting && !tripList.waiting
                TabButton { text: qsTr("Карта") }
                TabButton {
                    objectName: "tableTab"
                    text: qsTr("Таблица")
                }
                onCurrentIndexChanged: {
                    page.tableMode = currentIndex === 1
                    if (page.tableMode && nav.day !== "")
                        tripList.date = nav.day
                }
            }

            TrMap {
                id: map
                objectName: "tripMap"
                visible: !page.tableMode
                Layout.fillWidth: true
                Layout.preferredHeight: 360
                onMarkerClicked: page.openMarker(index)
            }

            ChartPanel {
                id: tempChart
                objectName: "tempChart"
                key: "TEMP"
                caption: Defines.tr(Defines.LBL_TEMP)
                visible: !page.tableMode
                Layout.fillWidth: true
                Layout.preferredHeight: Defines.CHART_MIN_HEIGHT
                onXRange: { humChart.plot.checkXRange(min, max); presChart.plot.checkXRange(min, max) }
                onZoomRange: { humChart.plot.checkZoomXRange(min, max); presChart.plot.checkZoomXRange(min, max) }
            }
            ChartPanel {
                id: humChart
                objectName: "humChart"
                key: "HUM"
                caption: Defines.tr(Defines.LBL_HUM)
                visible: !page.tableMode
                Layout.fillWidth: true
                Layout.preferredHeight: Defines.CHART_MIN_HEIGHT
                onXRange: { tempChart.plot.checkXRange(min, max); presChart.plot.checkXRange(min, max) }
                onZoomRange: { tempChart.plot.checkZoomXRange(min, max); presChart.plot.checkZoomXRange(min, max) }
            }
            ChartPanel {
                id: presChart
                objectName: "presChart"
                key: "PRESS"
                caption: Defines.tr(Defines.LBL_PRES)
                visible: !page.tableMode
                Layout.fillWidth: true
                Layout.preferredHeight: Defines.CHART_MIN_HEIGHT
                onXRange: { tempChart.plot.checkXRange(min, max); humChart.plot.checkXRange(min, max) }
                onZoomRange: { tempChart.plot.checkZoomXRange(min, max); humChart.plot.checkZoomXRange(min, max) }
            }

            MeasTable {
                objectName: "measTable"
                rows: page.measRows
                showSensor: true
                // A column only when a chosen sensor measures it.
                showHum: page.measRows.length === 0 || page.measRows.some(function(r) { return !isNaN(r.hum) })
                showPres: page.measRows.length === 0 || page.measRows.some(function(r) { return !isNaN(r.pres) })
                visible: !page.tableMode
                Layout.fillWidth: true
                Layout.preferredHeight: 300
            }

            TripList {
                id: tripList
                objectName: "tripList"
                visible: page.tableMode
                Layout.fillWidth: true
                // It scrolls by itself: as high as the page shows, so that nothing of it is cut off.
                Layout.preferredHeight: Math.max(240, page.viewHeight - modeBar.height - 12)
            }
        }
    }
}
