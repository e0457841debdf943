import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"

// The trips of one day as a table of cards; a card opens its sub-trips, and
// a report of a card is mailed or downloaded. The summary cells come marked
// up (and escaped) by the reply parser.
ServerPage {
    id: page
    objectName: "NAME_TRIP_LIST"
    title: qsTr("Рейсы")

    // The day, as the trip navigation hands it over.
    property string date: ""
    property var trips: []
    property var subTrips: []
    property var choices: []
    property string choiceHash: ""
    property string openTrip: ""
    property bool reading: false
    // The day whose trips are listed: another day's never stand under the day chosen.
    property string listedDate: ""

    Component.onCompleted: reload()
    onDateChanged: {
        if (listedDate !== date) {
            trips = []
            listedDate = ""
        }
        reload()
    }
    // What a pop-up asked for is told in it, not in the banner behind it.
    onRequestFailed: {
        var shown = inView(choicePopup) ? choiceBanner : inView(subTripPopup) ? subTripBanner : null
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

    function reload() {
        if (date === "")
            return false
        var day = date
        return sendRead(qsTr("Не удалось прочитать рейсы за день."), function() {
            serverApi.reqGetTripBsTable(day)
        }, "reqGetTripBsTableComplete", function() {
            page.read(function() { trip.showTripTable() })
            page.listedDate = day
        }, reload)
    }

    function openSubTrips(idTrip) {
        var id = String(idTrip)
        subTripBanner.show("", "info")
        if (!readSubTrips(id))
            return false
        openTrip = id
        subTrips = []
        // An off-line machine has already ended the request.
        if (waiting)
            subTripPopup.open()
        return waiting
    }

    function readSubTrips(id) {
        return sendRead(qsTr("Не удалось прочитать участки рейса."), function() {
            serverApi.reqGetSupTripBsTable(id)
        }, "reqGetSupTripBsTableComplete", function() {
            page.read(function() { trip.showSupTripTable() })
        })
    }

    function report(hash, byMail) {
        sendRead(qsTr("Отчёт по рейсу не получен."), function() {
            if (byMail)
                serverApi.reqGetReportMail(hash)
            else
                serverApi.reqGetReportPdf(hash)
        }, "reqGetReportComplete", function(msg) {
            banner.show(msg, "info")
        })
    }

    function chooseClient(hash) {
        if (!clientEditor)
            return
        read(function() { trip.showClientSupTripTable(hash) })
        choiceBanner.show("", "info")
        choicePopup.open()
    }

    function saveChoice(cid) {
        var hash = choiceHash
        choiceBanner.show("", "info")
        sendChange(qsTr("Точка разгрузки участка не сохранена."), function() {
            serverApi.reqPostClientSaveChoice(hash, cid)
        }, "reqPostClientSaveChoiceComplete", function(msg) {
            choicePopup.close()
            if (page.inView(subTripPopup))
                subTripBanner.show(msg, "info")
            else
                banner.show(msg, "info")
            page.readSubTrips(page.openTrip)
        }, "", rereadSubTrips)
    }

    // The sub-trips as the server now holds them.
    function rereadSubTrips() {
        page.readSubTrips(page.openTrip)
    }

    Connections {
        target: trip
        enabled: page.reading
        function onShowTripTableComplete(vIdTrip, vHash, vTrip, vCarName, vBsName, vTemp, vHum, vPress) {
            var list = []
            for (var i = 0; i < vIdTrip.length; ++i)
                list.push({ id: vIdTrip[i], hash: vHash[i], trip: vTrip[i], car: vCarName[i], bs: vBsName[i],
                            temp: vTemp[i], hum: vHum[i], press: vPress[i] })
            page.trips = list
        }
        function onShowSupTripTableComplete(vIdTrip, vPoint, vHash, vEndTrip, vTemp, vHum, vPress) {
            var list = []
            // The sub-trip cells come unmarked: their excursion figures are marked as the trip's are.
            for (var i = 0; i < vIdTrip.length; ++i)
                list.push({ id: vIdTrip[i], point: vPoint[i], hash: vHash[i], end: vEndTrip[i],
                            temp: page.markOut(vTemp[i]), hum: page.markOut(vHum[i]), press: page.markOut(vPress[i]) })
            page.subTrips = list
        }
        function onShowClientSupTripTableComplete(hash, vCid, vClient, vAdr) {
            var list = []
            for (var i = 0; i < vCid.length; ++i)
                list.push({ cid: vCid[i], client: vClient[i], address: vAdr[i] })
            page.choiceHash = hash
            page.choices = list
        }
    }

    // The last of the cell's values, the excursion figure, in the trip table's orange.
    function markOut(cell) {
        var i = cell.lastIndexOf("/")
        return i < 0 ? cell : cell.substring(0, i + 1) + "<rp style='color: #FDA700;' >" + cell.substring(i + 1) + "</rp>"
    }

    function cells(row) {
        return [qsTr("Температура") + ": " + row.temp, qsTr("Влажность") + ": " + row.hum,
                qsTr("Давление") + ": " + row.press]
    }

    Label {
        objectName: "noTrips"
        // "No trips" only of a day read; a day not read is said in the banner.
        visible: page.trips.length === 0 && !page.waiting && (page.date === "" || page.listedDate === page.date)
        text: page.date === "" ? qsTr("Выберите день") : qsTr("Рейсов нет")
    }

    Repeater {
        objectName: "tripCards"
        model: page.trips
        delegate: ColumnLayout {
            Layout.fillWidth: true
            ServerCard {
                objectName: "tripCard"
                heading: modelData.trip
                lines: [modelData.car, modelData.bs]
                richLines: page.cells(modelData)
                enabled: !page.waiting
                onClicked: page.openSubTrips(modelData.id)
            }
            // Wraps below when the two do not fit side by side.
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "mailReport"
                    text: qsTr("Отправить на почту")
                    flat: true
                    enabled: !page.waiting
                    onClicked: page.report(modelData.hash, true)
                }
                Button {
                    objectName: "downloadReport"
                    text: qsTr("Скачать отчёт")
                    flat: true
                    enabled: !page.waiting
                    onClicked: page.report(modelData.hash, false)
                }
            }
        }
    }

    Popup {
        id: subTripPopup
        objectName: "subTripPopup"
        modal: true
        Overlay.modal: DimLayer {}
        anchors.centerIn: Overlay.overlay
        width: 640
        height: 480
        closePolicy: page.waiting ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        ColumnLayout {
            anchors.fill: parent
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Label { text: qsTr("Участки рейса"); font.bold: true; font.pixelSize: 16 }
                StatusBanner {
                    id: subTripBanner
                    objectName: "subTripBanner"
                    busy: page.waiting && !choicePopup.visible
                    Layout.fillWidth: true
                }
            }
            FoldScrollView {
                id: subScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                ColumnLayout {
                    width: subScroll.availableWidth
                    Repeater {
                        objectName: "subTripCards"
                        model: page.subTrips
                        delegate: ServerCard {
                            objectName: "subTripCard"
                            heading: modelData.point
                            lines: [modelData.end]
                            richLines: page.cells(modelData)
                            enabled: page.clientEditor && !page.waiting
                            onClicked: page.chooseClient(modelData.hash)
                        }
                    }
                }
            }
            Button {
                text: qsTr("Закрыть")
                enabled: !page.waiting
                Layout.alignment: Qt.AlignRight
                onClicked: subTripPopup.close()
            }
        }
    }

    Popup {
        id: choicePopup
        objectName: "choicePopup"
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
                Label { objectName: "choiceTitle"; text: qsTr("Точки разргузки"); font.bold: true; font.pixelSize: 16 }
                StatusBanner {
                    id: choiceBanner
                    objectName: "choiceBanner"
                    busy: page.waiting
                    Layout.fillWidth: true
                }
            }
            Repeater {
                objectName: "choiceCards"
                model: page.choices
                delegate: ServerCard {
                    objectName: "choiceCard"
                    heading: modelData.client
                    lines: [modelData.address]
                    enabled: !page.waiting
                    onClicked: page.saveChoice(modelData.cid)
                }
            }
            Button {
                text: qsTr("Закрыть")
                enabled: !page.waiting
                Layout.alignment: Qt.AlignRight
                onClicked: choicePopup.close()
            }
        }
    }
}
