import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// The measurements of one series, one row per point; values out of their limits in red.
// Columns that do not fit scroll sideways under a header that stays on top.
Rectangle {
    id: table
    // {time, temp, hum, pres, tempLow, tempHigh, humLow, humHigh, presLow, presHigh[, sensor]}
    property var rows: []
    property bool showHum: true
    property bool showPres: true
    // Rows of several sensors: each names its sensor in a first column.
    property bool showSensor: false
    readonly property int count: rows.length
    readonly property bool dark: Material.theme === Material.Dark
    readonly property int sensorWidth: 220
    readonly property int timeWidth: 200
    readonly property int valueWidth: 170
    readonly property int rowWidth: 16 + (showSensor ? sensorWidth : 0) + timeWidth
                                    + valueWidth * (1 + (showHum ? 1 : 0) + (showPres ? 1 : 0))

    color: Colors.card(dark)
    radius: 6
    border.color: Colors.border(dark)

    function cellColor(value, low, high) {
        return value < low || value > high ? Colors.error(dark) : Colors.text(dark)
    }

    // A value that is not there (not measured) leaves its cell empty.
    function cellText(value) {
        return isFinite(value) ? value.toFixed(2) : ""
    }

    ListView {
        id: list
        objectName: "measList"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        contentWidth: Math.max(width, table.rowWidth)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        model: table.rows.length
        headerPositioning: ListView.OverlayHeader
        ScrollBar.vertical: ScrollBar {}
        // Shown for good only when columns are hidden; a table laid out from no width yet would flash it.
        ScrollBar.horizontal: ScrollBar {
            objectName: "measScrollX"
            policy: list.width > 0 && list.contentWidth > list.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        header: Rectangle {
            objectName: "measHeader"
            width: list.contentWidth
            height: 40
            z: 2
            color: Colors.rowAlt(table.dark)
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                Label {
                    visible: table.showSensor
                    width: table.sensorWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Defines.tr(Defines.LBL_SENSOR)
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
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

        delegate: Rectangle {
            readonly property var row: table.rows[index]
            width: list.contentWidth
            height: 32
            color: index % 2 ? Colors.rowAlt(table.dark) : "transparent"
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                Label {
                    objectName: "sensorCell"
                    visible: table.showSensor
                    width: table.sensorWidth
                    rightPadding: 8
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: row.sensor !== undefined ? row.sensor : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Colors.text(table.dark)
                }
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
                    text: table.cellText(row.temp)
                    color: table.cellColor(row.temp, row.tempLow, row.tempHigh)
                }
                Label {
                    visible: table.showHum
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: table.cellText(row.hum)
                    color: table.cellColor(row.hum, row.humLow, row.humHigh)
                }
                Label {
                    visible: table.showPres
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: table.cellText(row.pres)
                    color: table.cellColor(row.pres, row.presLow, row.presHigh)
                }
            }
        }
    }
}
