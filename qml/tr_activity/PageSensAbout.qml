import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"
import "../functions/Transport.js" as Transport
import "../functions/Usb.js" as Usb

// One server sensor: its last reading and the settings an editor may change.
ServerPage {
    id: page
    objectName: "PageSensAbout"
    title: qsTr("Датчик")

    property string mac: ""
    // The server answered with this sensor's record. The record fetched
    // before is forgotten at each opening: an answer without one shows none.
    property bool found: false
    property int sensorType: 0
    // Sensor editing is for device editors (server roles 1 and 3).
    readonly property bool mayEdit: deviceEditor && found

    function show() {
        listen.enabled = true
        sensor.showSensor()
        listen.enabled = false
    }

    function load() {
        found = false
        send(function() {
            sensor.clearSensor()
            serverApi.reqGetSens(page.mac)
        }, "reqGetSensComplete", show)
    }

    function number(field) {
        return Number(String(field.text).replace(",", "."))
    }

    function save() {
        if (!mayEdit)
            return
        var values = [tLow, tHigh, measIntField, txIntField]
        if (Usb.hasHumidity(sensorType))
            values.push(hLow, hHigh)
        if (Usb.hasPressure(sensorType))
            values.push(pLow, pHigh)
        for (var i = 0; i < values.length; ++i) {
            if (values[i].text === "" || isNaN(number(values[i]))) {
                banner.show(qsTr("Проверьте числовые поля"), "error")
                values[i].forceActiveFocus()
                return
            }
        }
        // Only the quantities the model measures have limits to send; the server takes no steps.
        sendChange(qsTr("Настройки датчика %1 не сохранены.").arg(page.mac), function() {
            serverApi.reqPostUpdateSensor(page.mac, nameField.text, number(tLow), number(tHigh), number(tStep),
                                          number(hLow), number(hHigh), number(hStep), number(pLow), number(pHigh),
                                          number(pStep), number(measIntField), number(txIntField),
                                          Usb.hasHumidity(page.sensorType), Usb.hasPressure(page.sensorType))
        }, "reqPostUpdateSensComplete", function() {
            show()
            banner.show(qsTr("Настройки датчика сохранены"), "ok")
        }, qsTr("Неизвестно, сохранены ли настройки датчика %1.").arg(page.mac), load)
    }

    Component.onCompleted: load()
    // Nothing read: what an earlier answer filled in is not offered for saving.
    onRequestFailed: {
        if (found)
            return
        clear()
        readFailed(qsTr("Не удалось прочитать датчик %1.").arg(page.mac) + " " + failureText(outcome), load)
    }

    Connections {
        id: listen
        target: sensor
        enabled: false
        function onShowSensorComplete(idSens, time, temp, hum, pres, mac, type, name, bat, tempH, tempL, tempStep,
                                      humH, humL, humStep, presH, presL, presStep, fSettings, measInt, txInt, bsName,
                                      bsMac) {
            page.found = Transport.sameMac(mac, page.mac)
            if (!page.found) {
                page.clear()
                page.readFailed(qsTr("Датчик %1 не найден на сервере").arg(page.mac), page.load)
                return
            }
            page.sensorType = type
            banner.show(name, "info")
            nameField.text = name
            nameField.cursorPosition = 0
            readingLabel.text = Transport.hasReading(time)
                    ? qsTr("%1, батарея %2%, %3").arg(Transport.readingText(type, temp, hum, pres)).arg(bat)
                      .arg(Transport.timeText(time))
                    : qsTr("Показаний ещё нет")
            var station = Transport.stationText(bsName, bsMac)
            stationLabel.text = station !== "" ? qsTr("Станция %1").arg(station) : qsTr("Не привязан к станции")
            tLow.text = tempL; tHigh.text = tempH; tStep.text = tempStep
            hLow.text = humL; hHigh.text = humH; hStep.text = humStep
            pLow.text = presL; pHigh.text = presH; pStep.text = presStep
            measIntField.text = measInt
            txIntField.text = txInt
            settingsLabel.text = fSettings ? qsTr("Настройки применены") : ""
        }
    }

    function clear() {
        sensorType = 0
        var fields = [nameField, tLow, tHigh, tStep, hLow, hHigh, hStep, pLow, pHigh, pStep, measIntField, txIntField,
                      readingLabel, stationLabel, settingsLabel]
        for (var i = 0; i < fields.length; ++i)
            fields[i].text = ""
    }

    component NumField: TextField {
        Layout.preferredWidth: 140
        selectByMouse: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    // The steps are read only: the server's update takes none.
    component StepValue: Label {
        Layout.preferredWidth: 140
        leftPadding: 8
    }
    component Caption: Label {
        font.bold: true
        opacity: 0.7
    }

    Label { id: readingLabel; objectName: "readingLabel"; textFormat: Text.PlainText }
    Label { id: stationLabel; objectName: "stationLabel"; textFormat: Text.PlainText; opacity: 0.7 }
    // Its line stays when empty, so that the fields never move as the flag comes and goes.
    Label { id: settingsLabel; objectName: "settingsLabel" }
    GridLayout {
        columns: 4
        enabled: page.mayEdit
        Label { text: qsTr("Имя") }
        TextField { id: nameField; objectName: "nameField"; Layout.columnSpan: 3; Layout.fillWidth: true }
        Item { Layout.preferredWidth: 1 }
        Caption { objectName: "lowCaption"; text: qsTr("Нижний предел") }
        Caption { objectName: "highCaption"; text: qsTr("Верхний предел") }
        Caption { objectName: "stepCaption"; text: qsTr("Шаг") }
        Label { text: qsTr("Температура") }
        NumField { id: tLow; objectName: "tLow" }
        NumField { id: tHigh; objectName: "tHigh" }
        StepValue { id: tStep; objectName: "tStep" }
        // The model decides which quantities there are.
        CheckBox { id: humBox; objectName: "humBox"; text: qsTr("Влажность"); checked: Usb.hasHumidity(page.sensorType); enabled: false }
        NumField { id: hLow; objectName: "hLow"; enabled: humBox.checked }
        NumField { id: hHigh; objectName: "hHigh"; enabled: humBox.checked }
        StepValue { id: hStep; objectName: "hStep"; enabled: humBox.checked }
        CheckBox { id: presBox; objectName: "presBox"; text: qsTr("Давление"); checked: Usb.hasPressure(page.sensorType); enabled: false }
        NumField { id: pLow; objectName: "pLow"; enabled: presBox.checked }
        NumField { id: pHigh; objectName: "pHigh"; enabled: presBox.checked }
        StepValue { id: pStep; objectName: "pStep"; enabled: presBox.checked }
        Label { text: qsTr("Интервал измерений, мин") }
        NumField { id: measIntField; objectName: "measInt" }
        Label { text: qsTr("Интервал передачи") }
        NumField { id: txIntField; objectName: "txInt" }
    }
    Button {
        objectName: "saveButton"
        visible: page.mayEdit
        enabled: !page.waiting
        text: qsTr("Сохранить")
        onClicked: page.save()
    }
}
