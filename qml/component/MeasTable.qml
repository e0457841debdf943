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
    // Columns as wide as their header or time text; the sensor's takes what is left, within bounds.
    readonly property int timeWidth: Math.ceil(timeMetrics.advanceWidth) + 24
    readonly property int valueWidth: Math.ceil(Math.max(tempMetrics.advanceWidth, showHum ? humMetrics.advanceWidth : 0,
                                                         showPres ? presMetrics.advanceWidth : 0)) + 24
    readonly property int valueCount: 1 + (showHum ? 1 : 0) + (showPres ? 1 : 0)
    readonly property int sensorWidth: Math.max(160, Math.min(280, list.width - 16 - timeWidth - valueWidth * valueCount))
    readonly property int rowWidth: 16 + (showSensor ? sensorWidth : 0) + timeWidth + valueWidth * valueCount
    readonly property string tempHeader: Defines.tr(Defines.LBL_TEMP) + ", " + Defines.tr(Defines.UNIT_TEMP)
    readonly property string humHeader: Defines.tr(Defines.LBL_HUM) + ", " + Defines.tr(Defines.UNIT_HUM)
    readonly property string presHeader: Defines.tr(Defines.LBL_PRES) + ", " + Defines.tr(Defines.UNIT_PRES)

    Label { id: headerFont; visible: false; font.bold: true }
    TextMetrics { id: tempMetrics; font: headerFont.font; text: table.tempHeader }
    TextMetrics { id: humMetrics; font: headerFont.font; text: table.humHeader }
    TextMetrics { id: presMetrics; font: headerFont.font; text: table.presHeader }
    TextMetrics { id: timeMetrics; font: headerFont.font; text: "00.00.0000 00:00:00" }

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

    // The sideways bar is no child of the list, which would take a click on
    // the bar's groove as a click on its rows.
    ScrollBar {
        objectName: "measScrollX"
        orientation: Qt.Horizontal
        z: 3
        anchors.left: list.left
        anchors.right: list.right
        anchors.bottom: list.bottom
        size: list.visibleArea.widthRatio
        position: list.visibleArea.xPosition
        // Shown for good only when columns are hidden; a table laid out from no width yet would flash it.
        policy: list.width > 0 && list.contentWidth > list.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        onPositionChanged: {
            var x = position * list.contentWidth + list.originX
            if (Math.abs(list.contentX - x) > 0.5)
                list.contentX = x
        }
    }

    // Shift turns the wheel sideways; any other turn goes on to the list.
    MouseArea {
        anchors.fill: list
        z: 2
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (!(wheel.modifiers & Qt.ShiftModifier) || list.contentWidth <= list.width) {
                wheel.accepted = false
                return
            }
            var delta = wheel.angleDelta.y !== 0 ? wheel.angleDelta.y : wheel.angleDelta.x
            var most = list.originX + list.contentWidth - list.width
            list.contentX = Math.max(list.originX, Math.min(most, list.contentX - delta))
        }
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
                    text: table.tempHeader
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
                Label {
                    visible: table.showHum
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: table.humHeader
                    font.bold: true
                    color: Colors.muted(table.dark)
                }
                Label {
                    visible: table.showPres
                    width: table.valueWidth
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: table.presHeader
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
