import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"

// The base stations, all of them or those of one dashboard statistic.
ServerPage {
    id: page
    objectName: "PageBs"
    title: qsTr("Базовые станции")

    // 1 all, 2 on a trip, 3 good signal, 4 no signal, 5 low battery.
    property int filter: 1
    keepsLastAnswer: true
    property var stations: []

    function load() {
        sendRead(qsTr("Не удалось прочитать базовые станции."), function() { serverApi.reqGetBsArray() },
                 "reqGetBsArrayComplete", function() {
            banner.show("", "info")
            listen.enabled = true
            bs.showList(page.filter)
            listen.enabled = false
        }, load)
    }

    onVisibleChanged: if (visible) load()
    Component.onCompleted: load()

    Connections {
        id: listen
        target: bs
        enabled: false
        function onShowListComplete(vTrip, vBat, vConfig, vGsmSignal, vChrg, vIdBs, vName, vMac, vOperator, vSSID,
                                    vPwrType, vLatitude, vLongitude, vDateTime, vCarName) {
            var rows = []
            for (var i = 0; i < vMac.length; ++i)
                rows.push({ trip: vTrip[i], bat: vBat[i], gsm: vGsmSignal[i], name: vName[i], mac: vMac[i],
                            operator: vOperator[i], power: vPwrType[i], time: vDateTime[i], car: vCarName[i] })
            page.stations = rows
        }
    }

    Repeater {
        objectName: "stationList"
        model: page.stations
        ItemDelegate {
            objectName: "bsCard_" + modelData.mac
            Layout.fillWidth: true
            onClicked: page.StackView.view.push(Qt.resolvedUrl("PageBsAbout.qml"), { mac: modelData.mac })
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
                    objectName: "stationState"
                    textFormat: Text.PlainText
                    opacity: 0.8
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    // A station without an operator name ends at its signal, not at a comma.
                    text: (modelData.operator.trim() !== ""
                           ? qsTr("Батарея: %1%, GSM: %2, %3").arg(modelData.bat).arg(modelData.gsm).arg(modelData.operator.trim())
                           : qsTr("Батарея: %1%, GSM: %2").arg(modelData.bat).arg(modelData.gsm))
                          + (modelData.trip ? "  " + qsTr("В рейсе") : "") + (modelData.car !== "" ? "  " + modelData.car : "")
                }
                Label {
                    text: modelData.power + "  " + modelData.time
                    textFormat: Text.PlainText
                    opacity: 0.7
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }
    }
    Label {
        objectName: "emptyLabel"
        // Said of an answer that holds none, not of a request that failed.
        visible: page.stations.length === 0 && !page.waiting && page.answeredAt !== null && page.banner.kind !== "error"
        text: qsTr("Нет станций")
    }
}
