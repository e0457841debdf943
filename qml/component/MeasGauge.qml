import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import CorvaneControls 1.0
import "../functions/Colors.js" as Colors

// One measured value on a dial, the scale's ends beyond the limits marked as alarm.
Item {
    id: gauge
    property string caption: ""
    property string unit: ""
    property double value: 0
    property double low: NaN
    property double high: NaN
    property double minValue: 0
    property double maxValue: 100
    property bool known: false
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool limitsKnown: isFinite(low) && isFinite(high) && low <= high
    readonly property bool outside: known && limitsKnown && (value < low || value > high)
    // The scale runs 300 degrees clockwise from seven o'clock (120 degrees from three o'clock).
    readonly property double needleAngle: 120 + 300 * (Math.min(Math.max(value, minValue), maxValue) - minValue)
                                                  / (maxValue - minValue)

    implicitWidth: 160
    implicitHeight: 190

    DialItem {
        id: dial
        width: 160
        height: 160
        startAngle: 30
        spanAngle: 300
        tickPrescaler: 5
        dialWidth: 4
        minValue: gauge.minValue
        maxValue: gauge.maxValue
        minLimFlag: gauge.limitsKnown
        maxLimFlag: gauge.limitsKnown
        minAlarm: gauge.limitsKnown ? gauge.low : gauge.minValue
        maxAlarm: gauge.limitsKnown ? gauge.high : gauge.maxValue
        dialColor: Colors.muted(gauge.dark)
        warnColor: Colors.ACCENT
        alarmColor: Colors.error(gauge.dark)
        textColor: Colors.text(gauge.dark)
    }

    Rectangle {
        objectName: "needle"
        visible: gauge.known
        x: dial.width / 2
        y: dial.height / 2 - height / 2
        width: dial.width / 2 - 26
        height: 3
        radius: 1.5
        color: gauge.outside ? Colors.error(gauge.dark) : Colors.title(gauge.dark)
        transformOrigin: Item.Left
        rotation: gauge.needleAngle
    }
    Rectangle {
        x: dial.width / 2 - 6
        y: dial.height / 2 - 6
        width: 12
        height: 12
        radius: 6
        color: Colors.title(gauge.dark)
    }
    Label {
        id: reading
        objectName: "reading"
        // Below the ends of the scale, where its gap opens: clear of the ticks
        // and numbers whatever the font; a reading wider than the dial is set smaller.
        y: Math.ceil(dial.height / 2 + dial.height / 2 * Math.cos(Math.PI / 6)) + 2
        width: dial.width
        height: 18
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: gauge.known ? gauge.value.toFixed(1) + " " + gauge.unit : "\u2014"
        color: gauge.outside ? Colors.error(gauge.dark) : Colors.text(gauge.dark)
        font.pixelSize: 15
    }
    Label {
        objectName: "caption"
        anchors.horizontalCenter: dial.horizontalCenter
        anchors.top: reading.bottom
        text: gauge.caption
        color: Colors.muted(gauge.dark)
        font.pixelSize: 12
    }
}
