import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"
import "../functions/Transport.js" as Transport

// The server's sensors, all of them or those of one dashboard statistic.
ServerPage {
    id: page
    objectName: "PageSensors"
    title: qsTr("Датчики")

    // 1 all, 2 settings applied, 3 on line, 4 off line, 5 low battery.
    property int filter: 1
    keepsLastAnswer: true
    property var sensors: []

    function load() {
        sendRead(qsTr("Не удалось прочитать датчики."), function() { serverApi.reqGetSensArray() },
                 "reqGetSensArrayComplete", function() {
            banner.show("", "info")
            page.show()
        }, load)
    }

    function show() {
        listen.enabled = true
        sensor.showList(page.filter)
        listen.enabled = false
    }

    onVisibleChanged: {
        if (!visible)
            return
        show()
        load()
    }
    Component.onCompleted: load()

    Connections {
        id: listen
        target: sensor
        enabled: false
        function onShowListComplete(vId, vTime, vTemp, vHum, vPress, vUID, vType, vName, vBat, vTempH, vTempL, vHumH,
                                    vHumL, vPressH, vPressL, vSettings, vMeasInt, vTxInt, vTxSnr, vBsName, vBsMac) {
            var rows = []
            for (var i = 0; i < vUID.length; ++i)
                rows.push({ mac: vUID[i], name: vName[i], type: vType[i], temp: vTemp[i], hum: vHum[i],
                            pres: vPress[i], bat: vBat[i], time: vTime[i], bsName: Transport.listedName(vBsName[i]), bsMac: vBsMac[i] })
            page.sensors = rows
        }
    }

    Repeater {
        objectName: "sensorList"
        model: page.sensors
        ItemDelegate {
            objectName: "sensorCard_" + modelData.mac
            Layout.fillWidth: true
            onClicked: page.StackView.view.push(Qt.resolvedUrl("PageSensAbout.qml"), { mac: modelData.mac })
            contentItem: ColumnLayout {
                // A long name ends in "…"; the MAC beside it stays whole.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: cardName.implicitHeight
                    Label {
                        id: cardName
                        objectName: "cardName"
                        width: Math.max(0, Math.min(implicitWidth, parent.width - cardMac.implicitWidth - 6))
                        text: modelData.name
                        textFormat: Text.PlainText
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        id: cardMac
                        objectName: "cardMac"
                        x: cardName.width + 6
                        text: "(" + modelData.mac + ")"
                        textFormat: Text.PlainText
                        font.bold: true
                    }
                }
                Label {
                    objectName: "reading"
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    textFormat: Text.PlainText
                    opacity: 0.8
                    text: {
                        var head = Transport.hasReading(modelData.time)
                                ? qsTr("%1, батарея %2%")
                                  .arg(Transport.readingText(modelData.type, modelData.temp, modelData.hum, modelData.pres))
                                  .arg(modelData.bat)
                                : qsTr("Показаний ещё нет")
                        var station = Transport.stationText(modelData.bsName, modelData.bsMac)
                        return station !== "" ? head + ", " + qsTr("станция %1").arg(station) : head
                    }
                }
                Label {
                    objectName: "readingTime"
                    visible: Transport.hasReading(modelData.time)
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    textFormat: Text.PlainText
                    opacity: 0.7
                    text: Transport.timeText(modelData.time)
                }
            }
        }
    }
    Label {
        objectName: "emptyLabel"
        // Said of an answer that holds none, not of a request that failed.
        visible: page.sensors.length === 0 && !page.waiting && page.answeredAt !== null && page.banner.kind !== "error"
        text: qsTr("Нет датчиков")
    }
}
