import QtQuick 2.15
import "../functions/DefinesString.js" as Defines
import "../functions/Usb.js" as Usb

// The current temperature, humidity and pressure of a sensor as dials against its limits.
Flow {
    id: gauges
    property int code: 0
    property bool known: false
    property double temp: 0
    property double hum: 0
    property double pres: 0
    property string tempLow: ""
    property string tempHigh: ""
    property string humLow: ""
    property string humHigh: ""
    property string presLow: ""
    property string presHigh: ""
    spacing: 8

    // A limit field's text read as the screen reads it; NaN when it is not a number.
    function limit(text) { return Usb.toNumber(text) }

    MeasGauge {
        objectName: "tempGauge"
        caption: Defines.tr(Defines.LBL_TEMP)
        unit: Defines.tr(Defines.UNIT_TEMP)
        known: gauges.known
        value: gauges.temp
        low: gauges.limit(gauges.tempLow)
        high: gauges.limit(gauges.tempHigh)
        minValue: -40
        maxValue: 60
    }
    MeasGauge {
        objectName: "humGauge"
        visible: Usb.hasHumidity(gauges.code)
        caption: Defines.tr(Defines.LBL_HUM)
        unit: Defines.tr(Defines.UNIT_HUM)
        known: gauges.known
        value: gauges.hum
        low: gauges.limit(gauges.humLow)
        high: gauges.limit(gauges.humHigh)
        minValue: 0
        maxValue: 100
    }
    MeasGauge {
        objectName: "presGauge"
        visible: Usb.hasPressure(gauges.code)
        caption: Defines.tr(Defines.LBL_PRES)
        unit: Defines.tr(Defines.UNIT_PRES)
        known: gauges.known
        value: gauges.pres
        low: gauges.limit(gauges.presLow)
        high: gauges.limit(gauges.presHigh)
        minValue: 60
        maxValue: 120
    }
}
