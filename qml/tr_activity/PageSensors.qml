import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"

// The server's sensors, all of them or those of one dashboard statistic.
Page {
    id: page
    objectName: "PageSensors"
    title: qsTr("Датчики")

    // 1 all, 2 settings applied, 3 on line, 4 off line, 5 low battery.
    property int filter: 1
    readonly property bool busy: call.running
    property var sensors: []

    function load() {
        call.start(function() { serverApi.reqGetSensArray() }, "reqGetSensArrayComplete")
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

    ServerCall {
        id: call
        onFinished: {
            if (outcome !== ServerCall.Outcome.Done) {
                banner.show(call.failureText(outcome), "error")
                return
            }
            banner.show("", "info")
            page.show()
        }
    }

    Connections {
        id: listen
        target: sensor
        enabled: false
        function onShowListComplete(vId, vTime, vTemp, vHum, vPress, vUID, vType, vName, vBat, vTempH, vTempL, vHumH,
                                    vHumL, vPressH, vPressL, vSettings, vMeasInt, vTxInt, vTxSnr, vBsName, vBsMac) {
            var rows = []
            for (var i = 0; i < vUID.length; ++i)
                rows.push({ mac: vUID[i], name: vName[i], temp: vTemp[i], hum: vHum[i], bat: vBat[i],
                            time: vTime[i], bsName: vBsName[i] })
            page.sensors = rows
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
            busy: call.running
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ListView {
                id: list
                objectName: "sensorList"
                model: page.sensors
                spacing: 6
                delegate: ItemDelegate {
                    objectName: "sensorCard_" + modelData.mac
                    width: list.width
                    onClicked: page.StackView.view.push(Qt.resolvedUrl("PageSensAbout.qml"), { mac: modelData.mac })
                    contentItem: ColumnLayout {
                        Label { text: modelData.name + "  (" + modelData.mac + ")"; textFormat: Text.PlainText; font.bold: true }
                        Label {
                            objectName: "sensorLine"
                            textFormat: Text.PlainText
                            opacity: 0.8
                            text: qsTr("%1 °C, %2 %, батарея %3%, станция %4").arg(modelData.temp).arg(modelData.hum)
                                  .arg(modelData.bat).arg(modelData.bsName)
                        }
                        Label {
                            textFormat: Text.PlainText
                            opacity: 0.7
                            text: new Date(modelData.time * 1000).toLocaleString(Qt.locale(), "hh:mm:ss dd.MM.yyyy")
                        }
                    }
                }
            }
        }
        Label {
            objectName: "emptyLabel"
            visible: page.sensors.length === 0 && !call.running
            text: qsTr("Нет датчиков")
        }
    }
}
