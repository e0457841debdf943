import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"

// One server sensor: its last reading and the settings an editor may change.
ServerPage {
    id: page
    objectName: "PageSensAbout"
    title: qsTr("Датчик")

    property string mac: ""
    // Sensor editing is for device editors (server roles 1 and 3).
    readonly property bool mayEdit: deviceEditor

    function show() {
        listen.enabled = true
        sensor.showSensor()
        listen.enabled = false
    }

    function load() {
        send(function() { serverApi.reqGetSens(page.mac) }, "reqGetSensComplete", show)
    }

    function number(field) {
        return Number(String(field.text).replace(",", "."))
    }

    function save() {
        if (!mayEdit)
            return
        var values = [tLow, tHigh, tStep, hLow, hHigh, hStep, pLow, pHigh, pStep, measIntField, txIntField]
        for (var i = 0; i < values.length; ++i) {
            if (values[i].text === "" || isNaN(number(values[i]))) {
                banner.show(qsTr("Проверьте числовые поля"), "error")
                values[i].forceActiveFocus()
                return
            }
        }
        send(function() {
            serverApi.reqPostUpdateSensor(page.mac, nameField.text, number(tLow), number(tHigh), number(tStep),
                                          number(hLow), number(hHigh), number(hStep), number(pLow), number(pHigh),
                                          number(pStep), number(measIntField), number(txIntField), humBox.checked,
                                          presBox.checked)
        }, "reqPostUpdateSensComplete", function() {
            show()
            banner.show(qsTr("Настройки датчика сохранены"), "ok")
        })
    }

    Component.onCompleted: load()

    Connections {
        id: listen
        target: sensor
        enabled: false
        function onShowSensorComplete(idSens, time, temp, hum, pres, mac, type, name, bat, tempH, tempL, tempStep,
                                      humH, humL, humStep, presH, presL, presStep, fSettings, measInt, txInt, bsName,
                                      bsMac) {
            banner.show(name, "info")
            nameField.text = name
            readingLabel.text = qsTr("%1 °C, %2 %, %3 гПа, батарея %4%").arg(temp).arg(hum).arg(pres).arg(bat)
            stationLabel.text = bsName + "  (" + bsMac + ")"
            tLow.text = tempL; tHigh.text = tempH; tStep.text = tempStep
            hLow.text = humL; hHigh.text = humH; hStep.text = humStep
            pLow.text = presL; pHigh.text = presH; pStep.text = presStep
            measIntField.text = measInt
            txIntField.text = txInt
            settingsLabel.visible = fSettings
        }
    }

    component NumField: TextField {
        Layout.preferredWidth: 140
        selectByMouse: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }

    Label { id: readingLabel; objectName: "readingLabel"; textFormat: Text.PlainText }
    Label { id: stationLabel; objectName: "stationLabel"; textFormat: Text.PlainText; opacity: 0.7 }
    Label { id: settingsLabel; visible: false; text: qsTr("Настройки применены") }
    GridLayout {
        columns: 4
        enabled: page.mayEdit
        Label { text: qsTr("Имя") }
        TextField { id: nameField; objectName: "nameField"; Layout.columnSpan: 3; Layout.fillWidth: true }
        Label { text: qsTr("Температура") }
        NumField { id: tLow; objectName: "tLow" }
        NumField { id: tHigh; objectName: "tHigh" }
        NumField { id: tStep; objectName: "tStep" }
        CheckBox { id: humBox; objectName: "humBox"; text: qsTr("Влажность"); checked: true }
        NumField { id: hLow; objectName: "hLow" }
        NumField { id: hHigh; objectName: "hHigh" }
        NumField { id: hStep; objectName: "hStep" }
        CheckBox { id: presBox; objectName: "presBox"; text: qsTr("Давление"); checked: true }
        NumField { id: pLow; objectName: "pLow" }
        NumField { id: pHigh; objectName: "pHigh" }
        NumField { id: pStep; objectName: "pStep" }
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
