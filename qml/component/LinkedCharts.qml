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

    // showStored() has drawn the charts and saved their pictures: {paths, temp, hum, pres}, which of them
    // were written, and {left, error}: the quantities ("T", "H", "P") of those that could not be, and why.
    signal storedShown(var pictures)

    // The pictures of the charts shown, as the reports take them.
    function shownPictures() {
        var s = d.shown
        return { "paths": s.paths || [], "temp": s.temp === true, "hum": s.hum === true, "pres": s.pres === true,
                 "left": (s.left || []).slice(), "error": s.error || "" }
    }

    // After a load of stored series: the three charts drawn, then their pictures
    // saved into folder, a step at a time, so the window keeps moving meanwhile.
    function showStored(folder) {
        var panels = [tempChart, humChart, presChart]
        var paths = [folder + "/temp.png", folder + "/hum.png", folder + "/press.png"]
        var wanted = [true, withHum, withPres]
        d.shown = { "paths": paths, "temp": false, "hum": false, "pres": false, "left": [], "error": "" }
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

    function pictureSaved(name, ok, error) {
        // A picture saved again after a rename: one that could not be keeps the former name, so the
        // reports leave it out rather than name the sensor by it.
        if (d.resaving[name] > 0) {
            --d.resaving[name]
            if (!ok && d.shown[name] === true) {
                d.shown[name] = false
                pictureLeftOut(name, error)
            }
            return
        }
        if (d.pending <= 0)
            return
        d.shown[name] = ok
        if (!ok)
            pictureLeftOut(name, error)
        if (--d.pending === 0)
            storedShown(d.shown)
    }

    function pictureLeftOut(name, error) {
        d.shown.left.push({ "temp": "T", "hum": "H", "pres": "P" }[name])
        if (d.shown.error === "")
            d.shown.error = error
    }

    QtObject {
        id: d
        property var shown: ({})
        property int pending: 0
        // Pictures being saved again after a rename, by chart.
        property var resaving: ({ "temp": 0, "hum": 0, "pres": 0 })
    }
    Connections {
        target: tempChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("temp", ok, tempChart.plot.pictureError()) }
    }
    Connections {
        target: humChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("hum", ok, humChart.plot.pictureError()) }
    }
    Connections {
        target: presChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("pres", ok, presChart.plot.pictureError()) }
    }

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
