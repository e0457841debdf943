import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import "../tr_component"
import "../functions/Transport.js" as Transport

// One base station: its card, position, sensors, settings history and the
// settings an editor may change.
ServerPage {
    id: page
    objectName: "PageBsAbout"
    title: qsTr("Базовая станция")

    property string mac: ""
    // The server answered with this station's record. The record fetched
    // before is forgotten at each opening: an answer without one shows none.
    property bool found: false
    // Station editing is for device editors (server roles 1 and 3).
    readonly property bool mayEdit: deviceEditor && found
    property string radio: ""
    property int idCar: 0
    // The car the station's record names.
    property string carName: ""
    property var history: []
    property var sensors: []
    property var cars: []
    // What a save sends back for the settings left as they were shown.
    property var kept: ({})
    property int carShown: -1

    // A choice list that also holds the station's own value, so that it shows.
    function withValue(list, value) {
        return value === "" || list.indexOf(value) >= 0 ? list : list.concat([value])
    }

    function load() {
        found = false
        send(function() {
            bs.clearStation()
            serverApi.reqGetBs(page.mac)
        }, "reqGetBsComplete", function() {
            listen.enabled = true
            bs.showBs()
            if (page.found)
                sensor.showSensBs()
            listen.enabled = false
            if (page.found)
                page.readCars()
        })
    }

    // The cars to choose from; without them the station's own car stays shown and is saved as it is.
    function readCars() {
        return sendRead(qsTr("Не удалось прочитать список автомобилей."), function() { serverApi.reqGetAllCar() },
                        "reqGetAllCarComplete", function() {
            listen.enabled = true
            bs.showCarList()
            listen.enabled = false
        }, readCars)
    }

    function save() {
        if (!mayEdit)
            return
        var picked = radioRegion.currentText + radioChannel.currentText + radioPower.currentText
        var channel = picked + radio.substring(3)
        var car = carBox.currentIndex >= 0 ? page.cars[carBox.currentIndex].id : page.idCar
        var kept = {}
        if (picked === radio.substring(0, 3) && "BS_rf_chan" in page.kept)
            kept.BS_rf_chan = page.kept.BS_rf_chan
        if (carBox.currentIndex === page.carShown && "car_id" in page.kept)
            kept.car_id = page.kept.car_id
        sendChange(qsTr("Настройки станции %1 не сохранены.").arg(page.mac), function() {
            serverApi.reqPostUpdateBS(page.mac, nameField.text, ssidField.text, channel, car, kept)
        }, "reqPostUpdateBsComplete", function() { banner.show(qsTr("Настройки станции сохранены"), "ok") },
        qsTr("Неизвестно, сохранены ли настройки станции %1.").arg(page.mac), load)
    }

    Component.onCompleted: load()
    // Nothing read: what an earlier answer filled in is not offered for saving.
    onRequestFailed: {
        if (found)
            return
        clear()
        readFailed(qsTr("Не удалось прочитать станцию %1.").arg(page.mac) + " " + failureText(outcome), load)
    }

    Connections {
        id: listen
        target: bs
        enabled: false
        function onShowBsComplete(_idBs, _name, _mac, _type, _pwrType, _dateTime, _upTime, _radio, _phone, _ssid,
                                  _latitude, _longitude, _trip, _bat, _config, _gsmSignal, _chrg, _idCar, _nameCar,
                                  vAttr, vOldVal, vNewVal, vDateTime, kept) {
            page.found = Transport.sameMac(_mac, page.mac)
            if (!page.found) {
                page.clear()
                page.readFailed(qsTr("Станция %1 не найдена на сервере").arg(page.mac), page.load)
                return
            }
            banner.show(_name, "info")
            nameField.text = _name
            ssidField.text = _ssid
            // Long texts show their start, as typed, not their end.
            nameField.cursorPosition = 0
            ssidField.cursorPosition = 0
            infoLabel.text = [_mac, _type, _pwrType, _phone, _dateTime, _upTime].filter(function(t) { return t !== "" }).join("  ·  ")
            page.radio = _radio
            page.kept = kept
            radioRegion.currentIndex = radioRegion.find(_radio.charAt(0))
            radioChannel.currentIndex = radioChannel.find(_radio.charAt(1))
            radioPower.currentIndex = radioPower.find(_radio.charAt(2))
            page.idCar = _idCar
            page.carName = _nameCar
            map.markers = _latitude !== "" && _longitude !== "" ? [{ lat: _latitude, lon: _longitude, title: _name }] : []
            if (map.markers.length > 0)
                map.center = QtPositioning.coordinate(Number(_latitude), Number(_longitude))
            var rows = []
            for (var i = 0; i < vAttr.length; ++i)
                rows.push({ attr: vAttr[i], oldVal: vOldVal[i], newVal: vNewVal[i], time: vDateTime[i] })
            page.history = rows
        }
        function onShowCarListComplete(vCarId, vCarName) {
            var rows = []
            var chosen = -1
            for (var i = 0; i < vCarId.length; ++i) {
                rows.push({ id: vCarId[i], name: vCarName[i] })
                if (vCarId[i] === page.idCar)
                    chosen = i
            }
            page.cars = rows
            carBox.currentIndex = chosen
            page.carShown = chosen
        }
    }

    function clear() {
        nameField.text = ""
        ssidField.text = ""
        infoLabel.text = ""
        radio = ""
        kept = {}
        carShown = -1
        idCar = 0
        carName = ""
        // Nothing read: no radio setting is shown.
        radioRegion.currentIndex = -1
        radioChannel.currentIndex = -1
        radioPower.currentIndex = -1
        map.markers = []
        history = []
        sensors = []
        cars = []
    }

    Connections {
        target: sensor
        enabled: listen.enabled
        function onShowSensBsComplete(vId, vTime, vTemp, vHum, vPress, vUID, vType, vName, vBat, vTempH, vTempL, vHumH,
                                      vHumL, vPressH, vPressL, vSettings, vMeasInt, vTxInt, vTxSnr, vBsName, vBsMac) {
            var rows = []
            for (var i = 0; i < vUID.length; ++i)
                rows.push({ mac: vUID[i], name: vName[i], temp: vTemp[i] })
            page.sensors = rows
        }
    }

    Label { id: infoLabel; objectName: "infoLabel"; textFormat: Text.PlainText; Layout.fillWidth: true; wrapMode: Text.Wrap }
    TrMap {
        id: map
        objectName: "map"
        Layout.fillWidth: true
        Layout.preferredHeight: 220
        visible: markers.length > 0
        zoomLevel: 12
    }
    GridLayout {
        columns: 2
        Label { text: qsTr("Имя") }
        TextField { id: nameField; objectName: "nameField"; enabled: page.mayEdit; Layout.fillWidth: true }
        Label { text: qsTr("SSID") }
        TextField { id: ssidField; objectName: "ssidField"; enabled: page.mayEdit; Layout.fillWidth: true }
        Label { text: qsTr("Радиоканал") }
        RowLayout {
            // Empty until the station is read.
            ComboBox { id: radioRegion; objectName: "radioRegion"; enabled: page.mayEdit; currentIndex: -1; model: page.withValue(["0", "1", "2", "3"], page.radio.charAt(0)) }
            ComboBox { id: radioChannel; objectName: "radioChannel"; enabled: page.mayEdit; currentIndex: -1; model: page.withValue(["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"], page.radio.charAt(1)) }
            ComboBox { id: radioPower; objectName: "radioPower"; enabled: page.mayEdit; currentIndex: -1; model: page.withValue(["0", "1", "2", "3", "4", "5", "6", "7"], page.radio.charAt(2)) }
        }
        Label { text: qsTr("Автомобиль") }
        ComboBox {
            id: carBox
            objectName: "carBox"
            enabled: page.mayEdit
            Layout.fillWidth: true
            model: page.cars
            textRole: "name"
            displayText: currentIndex >= 0 ? currentText : page.carName
            // Car numbers come from the server: never read as markup.
            delegate: ItemDelegate {
                width: carBox.width
                highlighted: carBox.highlightedIndex === index
                contentItem: Label {
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Label.ElideRight
                }
            }
        }
    }
    Button {
        objectName: "saveButton"
        visible: page.mayEdit
        enabled: !page.waiting
        text: qsTr("Сохранить")
        onClicked: page.save()
    }
    Label { text: qsTr("Датчики станции"); font.bold: true; visible: page.sensors.length > 0 }
    Repeater {
        model: page.sensors
        Label { objectName: "bsSensor"; text: modelData.name + "  (" + modelData.mac + ")"; textFormat: Text.PlainText }
    }
    Label { text: qsTr("История изменений"); font.bold: true; visible: page.history.length > 0 }
    Repeater {
        objectName: "historyList"
        model: page.history
        Label {
            objectName: "historyRow"
            textFormat: Text.PlainText
            text: modelData.time + "  " + modelData.attr + ": " + modelData.oldVal + " → " + modelData.newVal
        }
    }
}
