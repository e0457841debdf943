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
    // Nothing could be read for the charts yet: they say nothing of data they do not have.
    property bool unread: false

    // showStored() has drawn the charts and, given a folder, saved their pictures there
    // (pictures as picturesSaved tells them; empty without a folder).
    signal storedShown(var pictures)
    // savePictures() has saved the pictures: {paths, temp, hum, pres} (which of them were written),
    // and {left, error}: the quantities ("T", "H", "P") of those that could not be, and why.
    signal picturesSaved(var pictures)

    // After a load of stored series: the three charts drawn a step at a time, so the window keeps
    // moving meanwhile; given a folder, their pictures are saved there too.
    function showStored(folder) {
        var panels = [tempChart, humChart, presChart]
        for (var i = 0; i < panels.length; ++i)
            panels[i].clearStored()
        for (i = 0; i < panels.length; ++i)
            panels[i].plot.updateCustomPlotLater(panels[i].key)
        if (folder !== undefined && folder !== "") {
            savePictures([folder + "/temp.png", folder + "/hum.png", folder + "/press.png"], "shown")
            return
        }
        d.pending = panels.length
        for (i = 0; i < panels.length; ++i)
            panels[i].plot.tellWhenDrawn()
    }

    // The pictures of the charts as drawn, over their whole period, in the window's language,
    // saved into paths (temperature, humidity, pressure) after the drawing steps posted before.
    function savePictures(paths, purpose) {
        var panels = [tempChart, humChart, presChart]
        var wanted = [true, withHum, withPres]
        var batch = { "paths": paths, "temp": false, "hum": false, "pres": false, "left": [], "error": "",
                      "pending": 0, "purpose": purpose || "report" }
        for (var i = 0; i < panels.length; ++i)
            if (wanted[i])
                ++batch.pending
        for (i = 0; i < panels.length; ++i) {
            if (!wanted[i])
                continue
            d.saving[d.names[i]].push(batch)
            panels[i].plot.savePicture(paths[i])
        }
        if (batch.pending === 0)
            ended(batch)
    }

    // Each chart saves its pictures in the order asked: the answer is that of the oldest asked.
    function pictureSaved(name, ok, error) {
        var batch = d.saving[name].shift()
        if (batch === undefined)
            return
        batch[name] = ok
        if (!ok) {
            batch.left.push({ "temp": "T", "hum": "H", "pres": "P" }[name])
            if (batch.error === "")
                batch.error = error
        }
        if (--batch.pending === 0)
            ended(batch)
    }

    function ended(batch) {
        var pictures = { "paths": batch.paths, "temp": batch.temp, "hum": batch.hum, "pres": batch.pres,
                         "left": batch.left, "error": batch.error }
        if (batch.purpose === "shown")
            storedShown(pictures)
        else
            picturesSaved(pictures)
    }

    function chartDrawn() {
        if (d.pending > 0 && --d.pending === 0)
            storedShown({})
    }

    QtObject {
        id: d
        readonly property var names: ["temp", "hum", "pres"]
        // Drawings still under way of showStored without a folder.
        property int pending: 0
        // Pictures asked of each chart and not saved yet, oldest first.
        property var saving: ({ "temp": [], "hum": [], "pres": [] })
    }
    Connections {
        target: tempChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("temp", ok, tempChart.plot.pictureError()) }
        function onDrawn() { charts.chartDrawn() }
    }
    Connections {
        target: humChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("hum", ok, humChart.plot.pictureError()) }
        function onDrawn() { charts.chartDrawn() }
    }
    Connections {
        target: presChart.plot
        function onPictureSaved(path, ok) { charts.pictureSaved("pres", ok, presChart.plot.pictureError()) }
        function onDrawn() { charts.chartDrawn() }
    }

    // A sensor renamed since the drawing: its lines and legend rows take the new name, and so
    // do the pictures saved from now on.
    function renameSensor(idSens, name) {
        var panels = [tempChart, humChart, presChart]
        for (var i = 0; i < panels.length; ++i)
            panels[i].renameSensor(idSens, name)
    }

    function linked(panel) {
        return [tempChart, humChart, presChart].filter(function(p) { return p !== panel })
    }

    ChartPanel {
        id: tempChart
        objectName: "tempChart"
        unread: charts.unread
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
        unread: charts.unread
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
        unread: charts.unread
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
