import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// The measurements of one series, one row per point; values out of their limits in red.
Rectangle {
    id: table
    // {time, temp, hum, pres, tempLow, tempHigh, humLow, humHigh, presLow, presHigh}
    property var rows: []
    property bool showHum: true
    property bool showPres: true
    readonly property int count: rows.length
    readonly property bool dark: Material.theme === Material.Dark
    readonly property int timeWidth: 200
    readonly property int valueWidth: 170

    color: Colors.card(dark)
    radius: 6
    border.color: Colors.border(dark)

    function cellColor(value, low, high) {
        return value < low || value > high ? Colors.error(dark) : Colors.text(dark)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            height: 40
            color: Colors.rowAlt(table.dark)
            radius: 6
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                Label {
                    width: table.timeWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Defines.tr(Defines.COL_TIME)
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
                Label {
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Defines.tr(Defines.LBL_TEMP) + ", " + Defines.tr(Defines.UNIT_TEMP)
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
                Label {
                    visible: table.showHum
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Defines.tr(Defines.LBL_HUM) + ", " + Defines.tr(Defines.UNIT_HUM)
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
                Label {
                    visible: table.showPres
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Defines.tr(Defines.LBL_PRES) + ", " + Defines.tr(Defines.UNIT_PRES)
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
            }
        }

        ListView {
            id: list
            objectName: "measList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: table.rows.length
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                readonly property var row: table.rows[index]
                width: list.width
                height: 32
                color: index % 2 ? Colors.rowAlt(table.dark) : "transparent"
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    Label {
                        width: table.timeWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: Qt.formatDateTime(new Date(row.time * 1000), Defines.TABLE_TIME_FORMAT)
                        color: Colors.text(table.dark)
                    }
                    Label {
                        width: table.valueWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: row.temp.toFixed(2)
                        color: table.cellColor(row.temp, row.tempLow, row.tempHigh)
                    }
                    Label {
                        visible: table.showHum
                        width: table.valueWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: row.hum.toFixed(2)
                        color: table.cellColor(row.hum, row.humLow, row.humHigh)
                    }
                    Label {
                        visible: table.showPres
                        width: table.valueWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: row.pres.toFixed(2)
                        color: table.cellColor(row.pres, row.presLow, row.presHigh)
                    }
                }
            }
        }
    }
}
