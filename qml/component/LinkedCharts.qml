import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../functions/DefinesString.js" as Defines

// Temperature, humidity and pressure charts whose x axes show one period and
// zoom and pan together.
ColumnLayout {
    id: charts
    property bool withHum: true
    property bool withPres: true
    readonly property alias temp: tempChart
    readonly property alias hum: humChart
    readonly property alias pres: presChart

    spacing: 8

    // showStored() has drawn the charts and saved their pictures: {paths, temp, hum, pres}, which of them were written.
    signal storedShown(var pictures)

    // After a load of stored series: the three charts drawn, then their pictures
    // saved into folder, a step at a time, so the window keeps moving meanwhile.
    function showStored(folder) {
        var panels = [tempChart, humChart, presChart]
        var paths = [folder + "/temp.png", folder + "/hum.png", folder + "/press.png"]
        var wanted = [true, withHum, withPres]
        d.shown = { "paths": paths, "temp": false, "hum": false, "pres": false }
        d.pending = 0
        for (var i = 0; i < panels.length; ++i)
            panels[i].clearStored()
        for (i = 0; i < panels.length; ++i)
            panels[i].plot.updateCustomPlotLater(panels[i].key)
        for (i = 0; i < panels.length; ++i) {
            if (wanted[i]) {
                ++d.pending
                panels[i].plot.savePicture(paths[i])
            }
        }
    }

    function pictureSaved(name, ok) {
        // A picture saved again after a rename: the one the reports take is whole either way.
        if (d.resaving[name] > 0) {
            --d.resaving[name]
            return
        }
        if (d.pending <= 0)
            return
        d.shown[name] = ok
        if (--d.pending === 0)
            storedShown(d.shown)
    }

    QtObject {
        id: d
        property var shown: ({})
        property int pending: 0
        // Pictures being saved again after a rename, by chart.
        property var resaving: ({ "temp": 0, "hum": 0, "pres": 0 })
    }
    Connections { target: tempChart.plot; function onPictureSaved(path, ok) { charts.pictureSaved("temp", ok) } }
    Connections { target: humChart.plot; function onPictureSaved(path, ok) { charts.pictureSaved("hum", ok) } }
    Connections { target: presChart.plot; function onPictureSaved(path, ok) { charts.pictureSaved("pres", ok) } }

    // The reports print the saved pictures: a picture that draws the sensor is saved again, so that
    // its legend names the sensor as every other part of the report does.
    function renameSensor(idSens, name) {
        var panels = [tempChart, humChart, presChart]
        var names = ["temp", "hum", "pres"]
        for (var i = 0; i < panels.length; ++i) {
            if (!panels[i].renameSensor(idSens, name) || d.pending > 0 || d.shown[names[i]] !== true)
                continue
            ++d.resaving[names[i]]
            panels[i].plot.savePicture(d.shown.paths[i])
        }
    }

    function linked(panel) {
        return [tempChart, humChart, presChart].filter(function(p) { return p !== panel })
    }

    ChartPanel {
        id: tempChart
        objectName: "tempChart"
        key: "TEMP"
        caption: Defines.tr(Defines.LBL_TEMP) + ", " + Defines.tr(Defines.UNIT_TEMP)
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
        onXRange: charts.linked(tempChart).forEach(function(p) { p.plot.checkXRange(min, max) })
        onZoomRange: charts.linked(tempChart).forEach(function(p) { p.plot.checkZoomXRange(min, max) })
    }
    ChartPanel {
        id: humChart
        objectName: "humChart"
        key: "HUM"
        visible: charts.withHum
        caption: Defines.tr(Defines.LBL_HUM) + ", " + Defines.tr(Defines.UNIT_HUM)
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
        onXRange: charts.linked(humChart).forEach(function(p) { p.plot.checkXRange(min, max) })
        onZoomRange: charts.linked(humChart).forEach(function(p) { p.plot.checkZoomXRange(min, max) })
    }
    ChartPanel {
        id: presChart
        objectName: "presChart"
        key: "PRESS"
        visible: charts.withPres
        caption: Defines.tr(Defines.LBL_PRES) + ", " + Defines.tr(Defines.UNIT_PRES)
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
        onXRange: charts.linked(presChart).forEach(function(p) { p.plot.checkXRange(min, max) })
        onZoomRange: charts.linked(presChart).forEach(function(p) { p.plot.checkZoomXRange(min, max) })
    }
}
