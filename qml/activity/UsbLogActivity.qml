import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// The measurement log of a plugged sensor for a period: download with
// progress, three linked charts, the measurement table and the excursions.
Page {
    id: page
    objectName: "NAME_USB_LOG"
    title: Defines.tr(Defines.NAME_USB_LOG)

    property string idn: ""
    readonly property string model: Usb.sensorModel(idn)
    readonly property int code: Usb.modelCode(model)
    readonly property bool withHum: Usb.hasHumidity(code)
    readonly property bool withPres: Usb.hasPressure(code)
    readonly property bool shown: StackView.status === StackView.Active
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: downloading
    readonly property bool downloading: call.jobRunning
    readonly property int progress: call.progress

    // The sensor as the device reported it
    property string uid: ""
    property string devName: ""
    property double battery: 0
    property var limits: [0, 0, 0, 0, 0, 0] // temperature, humidity, pressure: low, high
    property bool answered: false
    property bool connected: true

    property bool loaded: false
    property var rows: []
    // The period of the table and, once drawn, of the charts
    property string shownPeriod: ""
    property bool chartsDrawn: false
    property var excursions: []

    signal leave()

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        var now = new Date()
        setPeriod(new Date(now.getTime() - 24 * 3600 * 1000), now)
        Qt.callLater(readConfig)
    }

    function limitText(first, unit) {
        return Usb.shortNumber(limits[first]) + " \u2026 " + Usb.shortNumber(limits[first + 1]) + " " + unit
    }

    function setPeriod(from, to) {
        fromField.text = Qt.formatDateTime(from, Defines.PERIOD_FORMAT)
        toField.text = Qt.formatDateTime(to, Defines.PERIOD_FORMAT)
        refreshView()
    }

    // A period of the given length up to the end of the period shown.
    function lastDays(days) {
        var to = Usb.parsePeriod(toField.text) || new Date()
        setPeriod(new Date(to.getTime() - days * 24 * 3600 * 1000), to)
    }

    function readConfig() {
        var found = usbManager.getIDN()
        if (found === "") {
            connected = false
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        if (found !== idn) {
            leave()
            return
        }
        connected = true
        answered = call.run(function() { usbManager.getThbConfig() }) === DeviceCall.Outcome.Done
        if (!answered)
            banner.show(Strings.tr(Strings.STR_USB_NOT_ANSWER), "error")
        else if (!loaded)
            banner.show("", "info")
    }

    function download() {
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        if (problem !== "") {
            banner.show(problem, "error")
            return
        }
        if (usbManager.getIDN() === "") {
            connected = false
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        connected = true
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_LOG_READING).arg(0), "info")
        var from = fromField.text
        var to = toField.text
        call.start(function() { usbManager.readLog(from, to) })
    }

    function downloadEnded(outcome, code) {
        banner.busy = false
        if (outcome === DeviceCall.Outcome.Done)
            finishDownload()
        else if (outcome === DeviceCall.Outcome.Refused)
            banner.show(Strings.tr(Strings.STR_LOG_REFUSED).arg(code), "error")
        else if (outcome === DeviceCall.Outcome.NoAnswer)
            banner.show(Strings.tr(Strings.STR_LOG_TIMEOUT), "error")
        else
            banner.show(Strings.tr(Strings.STR_LOG_ERROR), "error")
    }

    function finishDownload() {
        usbManager.transformHistoryToSens(devName, uid, model, limits[0], limits[1], limits[2], limits[3],
                                          limits[4], limits[5])
        loaded = true
        shownPeriod = ""
        chartsDrawn = false
        refreshView()
        report.addThbNodeFromRam()
        report.getReport()
        banner.show(rows.length > 0 ? Strings.tr(Strings.STR_LOG_DONE).arg(rows.length) : Strings.tr(Strings.STR_LOG_EMPTY),
                    rows.length > 0 ? "ok" : "info")
    }

    // Shows the downloaded series for the period in the fields.
    function refreshView() {
        if (!loaded || Usb.checkPeriod(fromField.text, toField.text) !== "")
            return
        var period = fromField.text + " " + toField.text
        if (period !== shownPeriod) {
            shownPeriod = period
            chartsDrawn = false
            sensor.showSensMeas(fromField.text, toField.text, [uid])
        }
        // Every drawing picks new line colours: draw only when the period changed.
        if (tabs.currentIndex === 0 && !chartsDrawn)
            drawCharts()
        else if (tabs.currentIndex === 2)
            report.getReport()
    }

    function drawCharts() {
        chartsDrawn = true
        tempChart.draw(fromField.text, toField.text, [uid])
        if (withHum)
            humChart.draw(fromField.text, toField.text, [uid])
        if (withPres)
            presChart.draw(fromField.text, toField.text, [uid])
    }

    function openComment(index) {
        var e = excursions[index]
        commentDialog.excursionId = e.id
        commentDialog.info = Usb.paramName(e.param) + ": " + e.exit + " \u2014 " + (e.entry !== "" ? e.entry : "\u2026")
        commentDialog.text = report.getReportComment(e.id)
        commentDialog.open()
    }

    function saveComment(id, text) {
        if (report.saveReportComment(id, text)) {
            banner.show(Strings.tr(Strings.STR_COMMENT_SAVED), "ok")
            report.getReport()
        } else {
            banner.show(Strings.tr(Strings.STR_COMMENT_ERROR), "error")
        }
    }

    // The measurement table (kind "xlsx") or the storage-conditions PDF of the
    // log read, for the period in the fields, into the file url.
    function saveReport(kind, url) {
        var from = fromField.text
        var to = toField.text
        var started
        if (kind === "xlsx") {
            started = reportCall.start(function() { report.createExcelFileReport(url, from, to) })
        } else {
            var pictures = chartPictures()
            started = reportCall.start(function() {
                report.createPdfFileReport(url, from, to, pictures.paths, "", "", "", true,
                                           pictures.temp, pictures.hum, pictures.pres)
            })
        }
        if (started) {
            banner.busy = true
            banner.show(Strings.tr(Strings.STR_REPORT_WRITING), "info")
        }
    }

    // The charts as the report shows them, saved as pictures from the plots on screen.
    function chartPictures() {
        if (!chartsDrawn)
            drawCharts()
        var dir = iniASettings.PATH_CORVANE
        var paths = [dir + "/temp.png", dir + "/hum.png", dir + "/press.png"]
        return { "paths": paths, "temp": tempChart.plot.saveImage(paths[0]),
                 "hum": withHum && humChart.plot.saveImage(paths[1]),
                 "pres": withPres && presChart.plot.saveImage(paths[2]) }
    }

    function reportEnded(outcome, message) {
        banner.busy = false
        if (outcome === ReportCall.Outcome.Busy)
            banner.show(Strings.tr(Strings.STR_REPORT_BUSY), "error")
        else
            banner.show(message, outcome === ReportCall.Outcome.Done ? "ok" : "error")
    }

    DeviceCall {
        id: call
        onFinished: page.downloadEnded(outcome, code)
    }

    ReportCall {
        id: reportCall
        onFinished: page.reportEnded(outcome, message)
    }

    FileDialog {
        id: reportDialog
        property string kind: "xlsx"
        title: Defines.tr(Defines.DLG_REPORT_FILE)
        selectExisting: false
        folder: shortcuts.documents
        nameFilters: kind === "xlsx" ? ["Excel (*.xlsx)"] : ["PDF (*.pdf)"]
        onAccepted: page.saveReport(kind, fileUrl.toString())
    }

    onProgressChanged: if (downloading) banner.show(Strings.tr(Strings.STR_LOG_READING).arg(progress), "info")

    Connections {
        target: usbManager
        enabled: call.running
        function onReadyUID(UID) { page.uid = UID }
        function onReadyBattery(Bat) { page.battery = Bat }
        function onReadyDevName(devName) { page.devName = devName }
        function onReadyThbParam(Temp, Hum, Pres, TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh) {
            page.limits = [TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh]
        }
    }

    Connections {
        target: sensor
        enabled: page.shown
        function onShowSensMeasComplete(vTime, vTemp, vHum, vPress, vType, vName, vUID, vTempH, vTempL, vHumH,
                                        vHumL, vPressH, vPressL) {
            var list = []
            for (var i = 0; i < vTime.length; ++i) {
                list.push({ "time": vTime[i], "temp": vTemp[i], "hum": vHum[i], "pres": vPress[i],
                            "tempLow": vTempL[i], "tempHigh": vTempH[i], "humLow": vHumL[i],
                            "humHigh": vHumH[i], "presLow": vPressL[i], "presHigh": vPressH[i] })
            }
            page.rows = list
        }
    }

    Connections {
        target: report
        enabled: page.shown
        function onSendReportMeas(vId, vName, vParam, vOut, vIn, vfComment) {
            var list = []
            for (var i = 0; i < vId.length; ++i) {
                list.push({ "id": vId[i], "name": vName[i], "param": vParam[i], "exit": vOut[i],
                            "entry": vIn[i], "commented": vfComment[i] })
            }
            page.excursions = list
        }
    }

    DeviceWatch {
        objectName: "deviceWatch"
        active: page.shown && !page.downloading
        expected: page.idn
        onLost: {
            page.connected = false
            if (!page.loaded)
                banner.show(Strings.tr(Strings.STR_USB_DISCONNECTED), "error")
        }
        onReturned: page.readConfig()
        onReplaced: if (!page.loaded) page.leave()
    }

    CommentDialog {
        id: commentDialog
        objectName: "commentDialog"
        onSave: page.saveComment(excursionId, text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        SectionCard {
            Layout.fillWidth: true
            padding: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 24
                ValueLabel {
                    objectName: "sensorValue"
                    caption: Defines.tr(Defines.DEV_SENSOR)
                    value: page.model + (page.devName !== "" ? "  \u00b7  " + page.devName : "")
                    Layout.preferredWidth: 160
                }
                ValueLabel {
                    objectName: "uidValue"
                    caption: Defines.tr(Defines.LBL_UID)
                    value: page.uid
                    Layout.preferredWidth: 100
                }
                ValueLabel {
                    caption: Defines.tr(Defines.LBL_BATTERY)
                    value: page.answered ? page.battery.toFixed(2) + " " + Defines.tr(Defines.UNIT_VOLT) : ""
                    Layout.preferredWidth: 80
                }
                ValueLabel {
                    objectName: "limitsValue"
                    caption: Defines.tr(Defines.CARD_LIMITS)
                    value: !page.answered ? "" : page.limitText(0, Defines.tr(Defines.UNIT_TEMP))
                           + (page.withHum ? "     " + page.limitText(2, Defines.tr(Defines.UNIT_HUM)) : "")
                           + (page.withPres ? "     " + page.limitText(4, Defines.tr(Defines.UNIT_PRES)) : "")
                    Layout.fillWidth: true
                }
                BusyIndicator {
                    objectName: "reportBusy"
                    running: reportCall.running
                    visible: running
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    Layout.alignment: Qt.AlignVCenter
                }
                Repeater {
                    model: [["xlsxButton", "xlsx", Defines.tr(Defines.BTN_SAVE_XLSX)],
                            ["pdfButton", "pdf", Defines.tr(Defines.BTN_SAVE_PDF)]]
                    Button {
                        objectName: modelData[0]
                        text: modelData[2]
                        flat: true
                        enabled: page.loaded && !page.downloading && !reportCall.running
                        Layout.preferredHeight: 40
                        Layout.alignment: Qt.AlignVCenter
                        onClicked: {
                            reportDialog.kind = modelData[1]
                            reportDialog.open()
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: Colors.border(page.dark)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LabeledField {
                    id: fromField
                    objectName: "fromField"
                    caption: Defines.tr(Defines.LBL_FROM)
                    inputMask: "99.99.9999 99:99"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 150
                    enabled: !page.downloading
                    field.onEditingFinished: page.refreshView()
                }
                LabeledField {
                    id: toField
                    objectName: "toField"
                    caption: Defines.tr(Defines.LBL_TO)
                    inputMask: "99.99.9999 99:99"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 150
                    enabled: !page.downloading
                    field.onEditingFinished: page.refreshView()
                }
                Repeater {
                    model: [[Defines.tr(Defines.BTN_DAY), 1], [Defines.tr(Defines.BTN_WEEK), 7], [Defines.tr(Defines.BTN_MONTH), 30]]
                    Button {
                        text: modelData[0]
                        flat: true
                        enabled: !page.downloading
                        Layout.alignment: Qt.AlignBottom
                        onClicked: page.lastDays(modelData[1])
                    }
                }
                Item { Layout.fillWidth: true }
                ProgressBar {
                    objectName: "progressBar"
                    from: 0
                    to: 100
                    value: page.progress
                    visible: page.downloading || page.loaded
                    Layout.preferredWidth: 160
                    Layout.alignment: Qt.AlignVCenter
                }
                Label {
                    visible: page.downloading || page.loaded
                    text: page.progress + " %"
                    color: Colors.muted(page.dark)
                    Layout.preferredWidth: 44
                    Layout.alignment: Qt.AlignVCenter
                }
                Button {
                    objectName: "downloadButton"
                    text: Defines.tr(Defines.BTN_DOWNLOAD)
                    highlighted: true
                    enabled: !page.downloading && page.connected && page.answered
                    Layout.alignment: Qt.AlignVCenter
                    onClicked: page.download()
                }
            }
        }

        TabBar {
            id: tabs
            objectName: "tabs"
            Layout.fillWidth: true
            enabled: page.loaded
            background: Rectangle { color: "transparent" }
            onCurrentIndexChanged: page.refreshView()
            TabButton { text: Defines.tr(Defines.TAB_CHARTS) }
            TabButton { text: Defines.tr(Defines.TAB_TABLE) + (page.loaded ? " (" + page.rows.length + ")" : "") }
            TabButton { text: Defines.tr(Defines.TAB_EXCURSIONS) + (page.loaded ? " (" + page.excursions.length + ")" : "") }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            ColumnLayout {
                spacing: 8
                ChartPanel {
                    id: tempChart
                    objectName: "tempChart"
                    key: "TEMP"
                    caption: Defines.tr(Defines.LBL_TEMP) + ", " + Defines.tr(Defines.UNIT_TEMP)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onXRange: {
                        humChart.plot.checkXRange(min, max)
                        presChart.plot.checkXRange(min, max)
                    }
                    onZoomRange: {
                        humChart.plot.checkZoomXRange(min, max)
                        presChart.plot.checkZoomXRange(min, max)
                    }
                }
                ChartPanel {
                    id: humChart
                    objectName: "humChart"
                    key: "HUM"
                    visible: page.withHum
                    caption: Defines.tr(Defines.LBL_HUM) + ", " + Defines.tr(Defines.UNIT_HUM)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onXRange: {
                        tempChart.plot.checkXRange(min, max)
                        presChart.plot.checkXRange(min, max)
                    }
                    onZoomRange: {
                        tempChart.plot.checkZoomXRange(min, max)
                        presChart.plot.checkZoomXRange(min, max)
                    }
                }
                ChartPanel {
                    id: presChart
                    objectName: "presChart"
                    key: "PRESS"
                    visible: page.withPres
                    caption: Defines.tr(Defines.LBL_PRES) + ", " + Defines.tr(Defines.UNIT_PRES)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onXRange: {
                        tempChart.plot.checkXRange(min, max)
                        humChart.plot.checkXRange(min, max)
                    }
                    onZoomRange: {
                        tempChart.plot.checkZoomXRange(min, max)
                        humChart.plot.checkZoomXRange(min, max)
                    }
                }
            }

            MeasTable {
                objectName: "measTable"
                rows: page.rows
                showHum: page.withHum
                showPres: page.withPres
            }

            ExcursionList {
                objectName: "excursions"
                items: page.excursions
                onCommentRequested: page.openComment(index)
            }
        }
    }
}
