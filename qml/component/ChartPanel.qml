import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import CorvaneControls 1.0
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// One chart of one quantity with its legend, the click read-out and a "no data" notice.
Rectangle {
    id: panel
    property string key: "TEMP"
    property string caption: ""
    property alias plot: plot
    property bool hasData: false
    // Nothing was read for this chart: "no data" would be untrue.
    property bool unread: false
    property string readout: ""
    readonly property alias legend: legendModel
    readonly property bool dark: Material.theme === Material.Dark

    // The period this chart drew, and the zoom or drag of its x axis, for its siblings.
    signal xRange(double min, double max)
    signal zoomRange(double min, double max)

    color: Colors.card(dark)
    radius: 6
    border.color: Colors.border(dark)

    function draw(from, to, macs) {
        legendModel.clear()
        readout = ""
        plot.printLines(key, from, to, macs)
    }

    // The whole series of the chosen sensors of one trip.
    function drawTrip(macs) {
        legendModel.clear()
        readout = ""
        plot.printLinesTrip(key, macs)
    }

    // Before a drawing of stored series: the lines and the period of the last one go.
    function clearStored() {
        legendModel.clear()
        readout = ""
        plot.setXRangeZero()
    }

    // A sensor renamed since the drawing: its line and legend row take the new name.
    // True when this chart draws that sensor.
    function renameSensor(idSens, name) {
        var i = plot.renameSeries(idSens, name)
        if (i >= 0 && i < legendModel.count)
            legendModel.setProperty(i, "name", name)
        return i >= 0
    }

    // The plot takes new colours only when told; the bindings above have set them by then.
    onDarkChanged: Qt.callLater(panel.recolor)

    // The lines take colours that read on the new background; the legend follows them.
    function recolor() {
        plot.updateColors()
        var colors = plot.seriesColors()
        for (var i = 0; i < legendModel.count && i < colors.length; ++i)
            legendModel.setProperty(i, "lineColor", colors[i])
    }

    ListModel { id: legendModel }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Label {
                    text: panel.caption
                    font.bold: true
                    color: Colors.text(panel.dark)
                }
                Item { Layout.fillWidth: true }
                Label {
                    objectName: "readout"
                    text: panel.readout !== "" ? panel.readout : (panel.hasData ? Defines.tr(Defines.LBL_CLICK_HINT) : "")
                    color: panel.readout !== "" ? Colors.text(panel.dark) : Colors.muted(panel.dark)
                    font.pixelSize: 12
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                CustomPlotItem {
                    id: plot
                    objectName: "plot"
                    anchors.fill: parent
                    // Empty axes of 1970 say nothing: the notice stands alone until there is a line.
                    visible: panel.hasData
                    textColor: Colors.chartText(panel.dark)
                    axisColor: Colors.chartAxis(panel.dark)
                    backgroundColor: Colors.chartBackground(panel.dark)
                    Component.onCompleted: initCustomPlot(panel.key)
                    // The axis title is the item's own text: set it up again in the new language.
                    property string language: Qt.uiLanguage
                    onLanguageChanged: {
                        initCustomPlot(panel.key)
                        updateColors()
                    }
                    onSetLineInfo: legendModel.append({ "lineColor": color, "name": name })
                    onSetLineClick: panel.readout = name + ":  " + value + "   " + time
                    onSignalNotData: panel.hasData = false
                    onSignalHaveData: panel.hasData = true
                    onSetXRange: panel.xRange(min, max)
                    onSetZoomXRange: panel.zoomRange(min, max)
                }
                Label {
                    objectName: "noData"
                    anchors.centerIn: parent
                    visible: !panel.hasData && !panel.unread
                    text: Defines.tr(Defines.LBL_NO_DATA)
                    color: Colors.muted(panel.dark)
                    font.pixelSize: 14
                }
            }
        }

        ListView {
            id: legendView
            objectName: "legend"
            Layout.preferredWidth: 150
            Layout.fillHeight: true
            Layout.topMargin: 24
            model: legendModel
            clip: true
            spacing: 4
            delegate: RowLayout {
                objectName: "legendRow"
                width: legendView.width
                spacing: 6
                Rectangle {
                    width: 18
                    height: 3
                    color: lineColor
                }
                // Long names that differ only at their end take a second line;
                // what still does not fit is shown whole under the pointer.
                Label {
                    id: legendName
                    objectName: "legendName"
                    text: name
                    // Sensors are named by their users: never read as markup.
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Label.ElideRight
                    Layout.fillWidth: true
                    color: Colors.text(panel.dark)
                    font.pixelSize: 12
                    HoverHandler { id: legendHover }
                    ToolTip.visible: legendHover.hovered && truncated
                    ToolTip.text: name
                    ToolTip.delay: 300
                }
            }
            footer: RowLayout {
                objectName: "limitsRow"
                width: legendView.width
                // Only where the red lines are drawn.
                visible: panel.hasData && plot.limitLinesShown
                height: visible ? implicitHeight : 0
                spacing: 6
                Rectangle {
                    width: 18
                    height: 1
                    color: "#FF0000"
                }
                Label {
                    text: Defines.tr(Defines.LBL_LIMITS_LINE)
                    Layout.fillWidth: true
                    color: Colors.muted(panel.dark)
                    font.pixelSize: 12
                }
            }
        }
    }
}
