import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Qt.labs.platform 1.1 as Platform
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
    property int measInt: 0
    property var limits: [0, 0, 0, 0, 0, 0] // temperature, humidity, pressure: low, high
    property bool answered: false
    property bool connected: true
    // The last read of the sensor's settings failed: "Повторить" is offered.
    property bool readFailed: false
    // What the link reports during this page's call, taken once the device is known to be this one.
    property var reading: ({})

    property bool loaded: false
    // The period of the download running or last run
    property bool downloadWhole: false
    property string downloadFrom: ""
    property string downloadTo: ""
    // What the last download read: the whole log or a period, how many measurements, first and last time
    property bool readWhole: false
    // False when the device stopped answering or the log did not end: what was read is shown.
    property bool readComplete: true
    property int readCount: 0
    property double readFirst: 0
    property double readLast: 0
    // The period the last download read ("dd.MM.yyyy hh:mm" texts)
    property string readFrom: ""
    property string readTo: ""
    // What the shown data hold: the whole read, or the part of it in the chosen period.
    readonly property string summary: !loaded ? Strings.tr(Strings.STR_LOG_NOT_READ)
        : rows.length !== readCount ? Strings.tr(Strings.STR_LOG_SHOWN).arg(rows.length).arg(readCount)
        : !readComplete ? (readCount === 0 ? Strings.tr(Strings.STR_LOG_INCOMPLETE_EMPTY)
                           : Strings.tr(Strings.STR_LOG_INCOMPLETE).arg(readCount).arg(timeText(readFirst)).arg(timeText(readLast)))
        : readCount === 0 ? (readWhole ? Strings.tr(Strings.STR_LOG_WHOLE_EMPTY) : Strings.tr(Strings.STR_LOG_READ_EMPTY))
        : (readWhole ? Strings.tr(Strings.STR_LOG_WHOLE) : Strings.tr(Strings.STR_LOG_READ)).arg(readCount)
              .arg(timeText(readFirst)).arg(timeText(readLast))
    // The shortcut that set the period, while the fields still hold what it set: "all", "1", "7", "30" or ""
    property string shortcutKey: ""
    property string shortcutFrom: ""
    property string shortcutTo: ""
    readonly property string shortcut: fromField.text === shortcutFrom && toField.text === shortcutTo
                                       ? shortcutKey : ""
    readonly property int chartCount: 1 + (withHum ? 1 : 0) + (withPres ? 1 : 0)
    readonly property int chartsHeight: chartCount * Defines.CHART_MIN_HEIGHT + (chartCount - 1) * 8
    property var rows: []
    // The period of the table and, once drawn, of the charts
    property string shownPeriod: ""
    property bool chartsDrawn: false
    // The excursions of what was read, and those of them that touch the period shown
    property var allExcursions: []
    property var excursions: []
    // Why their comments could not be read; empty after a good read.
    property string commentsUnread: ""

    signal leave()

    background: Rectangle { color: Colors.page(page.dark) }

    // A logger back from a trip: its whole log unless the user asks for less.
    Component.onCompleted: {
        wholeLog()
        Qt.callLater(readConfig)
    }

    function timeText(secs) {
        return Qt.formatDateTime(new Date(secs * 1000), Defines.PERIOD_FORMAT)
    }

    function limitText(first, unit) {
        return Usb.shortNumber(limits[first]) + " \u2026 " + Usb.shortNumber(limits[first + 1]) + " " + unit
    }

    function setPeriod(fromText, toText, key) {
        fromField.text = fromText
        toField.text = toText
        shortcutKey = key
        shortcutFrom = fromField.text
        shortcutTo = toField.text
        refreshView()
    }

    // Every measurement the sensor holds, whatever its clock said when it took them. Once a log
    // is read, the period shows all of it; a download still reads the whole log.
    function wholeLog() {
        if (loaded && readWhole && readCount > 0)
            setPeriod(timeText(readFirst), timeText(Math.ceil(readLast / 60) * 60), "all")
        else
            setPeriod(Defines.LOG_FIRST, Defines.LOG_LAST, "all")
    }

    // A period of the given length up to the newest measurement read, or up to now before a download.
    function lastDays(days) {
        var to = loaded && readCount > 0 ? new Date(Math.ceil(readLast / 60) * 60 * 1000) : new Date()
        setPeriod(Qt.formatDateTime(new Date(to.getTime() - days * 24 * 3600 * 1000), Defines.PERIOD_FORMAT),
                  Qt.formatDateTime(to, Defines.PERIOD_FORMAT), String(days))
    }

    function applyReading() {
        if (reading.uid !== undefined) uid = reading.uid
        if (reading.devName !== undefined) devName = reading.devName
        if (reading.battery !== undefined) battery = reading.battery
        if (reading.limits !== undefined) limits = reading.limits
        if (reading.measInt !== undefined) measInt = reading.measInt
    }

    // The plugged device as the user knows it: its line and, when read, its UID.
    function deviceText(found, foundUid) {
        return found + (foundUid !== undefined && foundUid !== "" && foundUid !== "00000000" ? ", UID " + foundUid : "")
    }

    // The log on screen stays that of the sensor it was read from; nothing is read from the other
    // device, and the sensor of the log, plugged back, is said to be back.
    function otherPlugged(found, foundUid) {
        connected = false
        watch.connected = false
        watch.otherUid = foundUid
        banner.show(Strings.tr(Strings.STR_LOG_SHOWN_OF).arg(deviceText(found, foundUid)).arg(devName).arg(uid), "error")
    }

    // The sensor did not tell what it is: the next device check that finds it reads it again.
    function deviceGone() {
        connected = false
        watch.connected = false
    }

    function readConfig() {
        var found = usbManager.getIDN()
        if (found === "") {
            deviceGone()
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        if (found !== idn) {
            if (loaded)
                otherPlugged(found, "")
            else
                leave()
            return
        }
        var returned = !connected
        connected = true
        reading = {}
        var ok = call.run(function() { usbManager.getThbConfig() }) === DeviceCall.Outcome.Done
        // A sensor of the same line with another UID: the page holds no log yet, so it takes
        // that sensor, but never without saying so.
        var other = ok && uid !== "" && reading.uid !== uid
        if (other && loaded) {
            otherPlugged(found, reading.uid)
            return
        }
        answered = ok
        readFailed = !ok
        if (ok)
            applyReading()
        if (other)
            watch.connected = true
        // What was said about the link ends with the link's state.
        if (!answered)
            banner.show(Strings.tr(Strings.STR_USB_NOT_ANSWER), "error")
        else if (other)
            banner.show(Strings.tr(Strings.STR_LOG_OTHER_TAKEN).arg(found).arg(uid), "error")
        else if (!loaded)
            banner.show(Strings.tr(Strings.STR_LOG_HINT), "info")
        else if (returned)
            banner.show(Strings.tr(Strings.STR_USB_RECONNECTED), "info")
    }

    function download() {
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        if (problem !== "") {
            banner.show(problem, "error")
            return
        }
        var found = usbManager.getIDN()
        if (found === "") {
            deviceGone()
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        if (found !== idn) {
            banner.show(Strings.tr(Strings.STR_LOG_OTHER_DEVICE).arg(found).arg(devName).arg(uid), "error")
            return
        }
        connected = true
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_LOG_READING).arg(0), "info")
        // The whole log stays whole after its period was narrowed to what it held.
        var whole = shortcut === "all"
        var from = whole ? Defines.LOG_FIRST : fromField.text
        var to = whole ? Defines.LOG_LAST : toField.text
        downloadWhole = whole
        downloadFrom = from
        downloadTo = to
        reading = {}
        var model = idn, sensorUid = uid
        call.start(function() { usbManager.readLogOf(model, sensorUid, from, to) })
    }

    function downloadEnded(outcome, code) {
        banner.busy = false
        var failed = outcome === DeviceCall.Outcome.Failed
        if (outcome === DeviceCall.Outcome.Done || (failed && (code === Usb.LOG_SILENT || code === Usb.LOG_UNFINISHED))) {
            applyReading()
            finishDownload(failed ? code : 0)
        } else if (failed && code === Usb.LOG_OTHER_DEVICE) {
            var found = usbManager.getIDN()
            banner.show(Strings.tr(Strings.STR_LOG_OTHER_DEVICE).arg(deviceText(found, reading.uid))
                        .arg(devName).arg(uid), "error")
            // A log on screen stays with its sensor while the other is plugged; with none, the
            // next device check takes the sensor plugged and says so.
            if (loaded && found === idn && reading.uid !== undefined) {
                connected = false
                watch.connected = false
                watch.otherUid = reading.uid
            }
        } else if (failed && code === Usb.LOG_OTHER_RECORDS)
            banner.show(Strings.tr(Strings.STR_LOG_OTHER_RECORDS).arg(devName).arg(uid), "error")
        else if (outcome === DeviceCall.Outcome.Refused)
            banner.show(Strings.tr(Strings.STR_LOG_REFUSED).arg(code), "error")
        // Silent before any record came: a log read before stays as it was.
        else if (outcome === DeviceCall.Outcome.NoAnswer || (failed && code === Usb.LOG_NOTHING_READ))
            banner.show(Strings.tr(Strings.STR_LOG_TIMEOUT) + (loaded ? " " + Strings.tr(Strings.STR_LOG_KEPT) : ""),
                        "error")
        else
            banner.show(Strings.tr(Strings.STR_LOG_ERROR), "error")
    }

    // Whether what was read holds every measurement of the chosen period.
    function covers(fromText, toText) {
        if (!loaded)
            return false
        if (readWhole)
            return true
        var from = Usb.parsePeriod(fromText), to = Usb.parsePeriod(toText)
        var readStart = Usb.parsePeriod(readFrom), readEnd = Usb.parsePeriod(readTo)
        // The period shown after a cut read ends at the newest measurement's minute rounded up.
        return from !== null && to !== null && readStart !== null && readEnd !== null
                && from.getTime() >= readStart.getTime() && to.getTime() <= readEnd.getTime() + (readComplete ? 0 : 60000)
    }

    // A period chosen beyond what was read says that a download reads it; the
    // saying goes once the choice lies within the read again.
    property string choiceSaid: ""
    function sayChoice() {
        if (!loaded || downloading)
            return
        var whole = shortcut === "all"
        if (whole ? !readWhole : !covers(fromField.text, toField.text)) {
            banner.show(whole ? Strings.tr(Strings.STR_LOG_CHOSEN_WHOLE)
                              : Strings.tr(Strings.STR_LOG_CHOSEN).arg(fromField.text).arg(toField.text), "info")
            choiceSaid = banner.text
        } else if (choiceSaid !== "" && banner.text === choiceSaid) {
            banner.show("", "info")
            choiceSaid = ""
        }
    }

    // failure: 0 for a whole read, else the code of what cut it short.
    function finishDownload(failure) {
        usbManager.transformHistoryToSens(devName, uid, model, limits[0], limits[1], limits[2], limits[3],
                                          limits[4], limits[5])
        sensor.showSensMeas(downloadFrom, downloadTo, [uid])
        readComplete = failure === 0
        readWhole = downloadWhole && readComplete
        readCount = rows.length
        readFirst = readCount > 0 ? rows[0].time : 0
        readLast = readCount > 0 ? rows[readCount - 1].time : 0
        readFrom = downloadFrom
        // A cut read holds nothing after its newest measurement.
        readTo = readComplete ? downloadTo : readCount > 0 ? timeText(readLast) : downloadFrom
        loaded = true
        shownPeriod = ""
        chartsDrawn = false
        // The whole log is shown from its first to its last measurement; so is the part read of it.
        if (readWhole && readCount > 0)
            wholeLog()
        else if (downloadWhole && readCount > 0)
            setPeriod(timeText(readFirst), timeText(Math.ceil(readLast / 60) * 60), "")
        else
            refreshView()
        report.addThbNodeFromRam()
        var unread = readExcursions()
        var told = !readComplete
                ? (failure === Usb.LOG_SILENT ? Strings.tr(Strings.STR_LOG_TIMEOUT) : Strings.tr(Strings.STR_LOG_UNFINISHED))
                  + " " + Strings.tr(Strings.STR_LOG_PARTIAL).arg(readCount)
                : readCount > 0 ? Strings.tr(Strings.STR_LOG_DONE).arg(readCount) : Strings.tr(Strings.STR_LOG_EMPTY)
        commentsSaid = unread
        if (unread !== "")
            banner.show(told + " " + unread, "error")
        else
            banner.show(told, !readComplete ? "error" : readCount > 0 ? "ok" : "info")
    }

    // The excursions of the log read, with their comments where the store tells them; "" or
    // the words for comments that could not be read.
    function readExcursions() {
        var why = report.getLogReport()
        commentsUnread = why
        return why !== "" ? Strings.tr(Strings.STR_COMMENTS_NOT_SHOWN).arg(why) : ""
    }

    // Shows the downloaded series for the period in the fields.
    function refreshView() {
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        // A date no device log holds would show an empty series beside the excursions it still counts.
        if (loaded && Usb.outOfLogRange(fromField.text, toField.text))
            banner.show(problem, "error")
        if (!loaded || problem !== "")
            return
        sayChoice()
        var period = fromField.text + " " + toField.text
        if (period !== shownPeriod) {
            shownPeriod = period
            chartsDrawn = false
            sensor.showSensMeas(fromField.text, toField.text, [uid])
            excursions = inShownPeriod(allExcursions)
        }
        // Every drawing picks new line colours: draw only when the period changed.
        if (tabs.currentIndex === 0 && !chartsDrawn)
            drawCharts()
        else if (tabs.currentIndex === 2)
            sayUnreadComments(readExcursions())
    }

    // Comments read again take back the words that they could not be.
    function sayUnreadComments(unread) {
        if (unread !== "")
            banner.show(unread, "error")
        else if (commentsSaid !== "" && banner.text.indexOf(commentsSaid) >= 0)
            banner.show("")
        commentsSaid = unread
    }
    property string commentsSaid: ""

    // The excursions that were under way at some time of the period in the fields, as the PDF
    // lists them. The id is the Unix time of the first point out (its text has the minute only).
    function inShownPeriod(list) {
        var from = Usb.parsePeriod(fromField.text), to = Usb.parsePeriod(toField.text)
        if (from === null || to === null)
            return list
        return list.filter(function(e) {
            var entry = e.entry !== "" ? Usb.parsePeriod(e.entry) : null
            return (e.id >>> 0) * 1000 <= to.getTime() && (entry === null || entry.getTime() >= from.getTime())
        })
    }

    function drawCharts() {
        chartsDrawn = true
        tempChart.draw(fromField.text, toField.text, [uid])
        if (withHum)
            humChart.draw(fromField.text, toField.text, [uid])
        if (withPres)
            presChart.draw(fromField.text, toField.text, [uid])
    }

    property string commentNotOpened: ""
    function openComment(index) {
        var e = excursions[index]
        commentNotOpened = Usb.openExcursionComment(report, commentDialog, banner, e, "", commentNotOpened)
    }

    // param: the excursion's quantity; without it, a comment of every quantity.
    function saveComment(id, sensor, text, param) {
        if (report.saveReportComment(id, sensor, text, param || "")) {
            commentDialog.close()
            banner.show(Strings.tr(Strings.STR_COMMENT_SAVED), "ok")
            sayUnreadComments(readExcursions())
        } else {
            commentDialog.error = Strings.tr(Strings.STR_COMMENT_ERROR)
            banner.show(Strings.tr(Strings.STR_COMMENT_ERROR), "error")
        }
    }

    // The measurement table (kind "xlsx") or the storage-conditions PDF of the
    // log read, for the period in the fields, into the file url.
    function saveReport(kind, url) {
        // One report at a time, whichever page asked for it.
        if (report.reportBusy || url === "" || !reportPeriodReads())
            return
        var from = fromField.text
        var to = toField.text
        var started
        chartsLeftOut = ""
        if (kind === "xlsx") {
            started = reportCall.start(report, "reportComplete", function() {
                report.createExcelFileReport(url, from, to)
            }, "reportProgress")
        } else {
            var unread = readSigners()
            if (unread !== "") {
                banner.show(unread, "error")
                return
            }
            var org = company
            var person = mainPerson
            var pictures = chartPictures()
            chartsLeftOut = Usb.chartsLeftOut(pictures.left, pictures.error)
            started = reportCall.start(report, "reportComplete", function() {
                report.createPdfFileReport(url, from, to, pictures.paths, org[0], org[1], person, true,
                                           pictures.temp, pictures.hum, pictures.pres)
            }, "reportProgress")
        }
        if (started) {
            banner.busy = true
            banner.show(Strings.tr(Strings.STR_REPORT_WRITING), "info")
        }
    }

    // The charts as the report shows them, saved as pictures from the plots on screen;
    // left and error name those that could not be saved (see LinkedCharts).
    function chartPictures() {
        if (!chartsDrawn)
            drawCharts()
        var dir = iniASettings.PATH_CORVANE
        var paths = [dir + "/temp.png", dir + "/hum.png", dir + "/press.png"]
        var pictures = { "paths": paths, "temp": false, "hum": false, "pres": false, "left": [], "error": "" }
        var charts = [["temp", "T", tempChart, true], ["hum", "H", humChart, withHum],
                      ["pres", "P", presChart, withPres]]
        for (var i = 0; i < charts.length; ++i) {
            var c = charts[i]
            if (!c[3])
                continue
            pictures[c[0]] = c[2].plot.saveImage(paths[i])
            if (!pictures[c[0]]) {
                pictures.left.push(c[1])
                if (pictures.error === "")
                    pictures.error = c[2].plot.pictureError()
            }
        }
        return pictures
    }

    // The charts the PDF being written goes without, said with its outcome.
    property string chartsLeftOut: ""

    // answer: the service's (ok, path, message).
    function reportEnded(outcome, answer) {
        banner.busy = false
        if (outcome !== StoreCall.Outcome.Done)
            banner.show(Strings.tr(Strings.STR_REPORT_ERROR), "error")
        else if (answer[0] && chartsLeftOut !== "")
            banner.show(answer[2] + " " + chartsLeftOut, "error")
        else
            banner.show(answer[2], answer[0] ? "ok" : "error")
    }

    DeviceCall {
        id: call
        onFinished: page.downloadEnded(outcome, code)
    }

    // The organisation's name and address and the responsible person for the PDF, as the settings answer them.
    property var company: ["", ""]
    property string mainPerson: ""

    // Reads them for a PDF: "" when read, else what could not be, and why. A PDF without them
    // would pass for one of an organisation that has none.
    function readSigners() {
        company = ["", ""]
        mainPerson = ""
        var what = Strings.STR_READ_ORGANIZATION
        if (adminCall.run(function() { sysSettings.getCompanyData() }) === StoreCall.Outcome.Done
                && sysSettings.getReadError() === "") {
            what = Strings.STR_READ_PERSON
            mainPerson = sysSettings.getMainUser()
            if (sysSettings.getReadError() === "")
                return ""
        }
        return Strings.tr(Strings.STR_REPORT_ERROR) + " "
                + Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(what)).arg(sysSettings.getReadError())
    }
    StoreCall { id: adminCall }
    Connections {
        target: sysSettings
        enabled: adminCall.running
        function onGetCompanyDataComplete(nameOrg, addrOrg) { page.company = [nameOrg, addrOrg] }
    }

    StoreCall {
        id: reportCall
        // A long log takes a while to write; the service answers when the file is complete.
        silenceLimit: 600000
        onFinished: page.reportEnded(outcome, answer)
    }

    // Opens in the user's Documents folder with a name made of the sensor and the period.
    Platform.FileDialog {
        id: reportDialog
        property string kind: "xlsx"
        title: Defines.tr(Defines.DLG_REPORT_FILE)
        fileMode: Platform.FileDialog.SaveFile
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.DocumentsLocation)
        defaultSuffix: kind
        nameFilters: kind === "xlsx" ? ["Excel (*.xlsx)"] : ["PDF (*.pdf)"]
        onAccepted: page.saveReport(kind, file.toString())
    }

    // A report is of the period shown: one the fields do not hold is said, not written.
    function reportPeriodReads() {
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        // A report of a period the log was not read for would print what was read under its dates.
        if (problem === "" && (shortcut === "all" ? !readWhole : !covers(fromField.text, toField.text)))
            problem = shortcut === "all" ? Strings.tr(Strings.STR_LOG_REPORT_UNREAD_WHOLE)
                                         : Strings.tr(Strings.STR_LOG_REPORT_UNREAD).arg(fromField.text).arg(toField.text)
        if (problem !== "")
            banner.show(problem, "error")
        return problem === ""
    }

    function askReportFile(kind) {
        if (!reportPeriodReads())
            return
        reportDialog.kind = kind
        reportDialog.open()
        // The dialog takes the suggestion once it is shown.
        reportDialog.currentFile = reportDialog.folder + "/"
            + Usb.reportFileName(devName, model, fromField.text, toField.text, kind)
    }

    onProgressChanged: if (downloading) banner.show(Strings.tr(Strings.STR_LOG_READING).arg(progress), "info")

    Connections {
        target: usbManager
        enabled: call.running
        function onReadyUID(UID) { page.reading.uid = UID }
        function onReadyBattery(Bat) { page.reading.battery = Bat }
        function onReadyDevName(devName) { page.reading.devName = devName }
        function onReadyThbParam(Temp, Hum, Pres, TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh) {
            page.reading.limits = [TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh]
        }
        function onReadyRadio(RadioReg, RadioChan, RadioPower, MeasInt, PeriodSend, SSID) {
            page.reading.measInt = MeasInt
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
        function onSendReportMeas(vId, vName, vParam, vOut, vIn, vfComment, vSens) {
            var list = []
            for (var i = 0; i < vId.length; ++i) {
                list.push({ "id": vId[i], "name": vName[i], "param": vParam[i], "exit": vOut[i],
                            "entry": vIn[i], "commented": vfComment[i], "sensor": vSens[i] })
            }
            page.allExcursions = list
            page.excursions = page.inShownPeriod(list)
        }
    }

    DeviceWatch {
        id: watch
        objectName: "deviceWatch"
        active: page.shown && !page.downloading
        expected: page.idn
        expectedUid: page.uid
        // The download greys out: the message says why, whatever was read before.
        onLost: {
            page.connected = false
            banner.show(Strings.tr(Strings.STR_USB_DISCONNECTED), "error")
        }
        onReturned: page.readConfig()
        onReplaced: if (page.loaded) page.otherPlugged(idn, "")
                    else page.leave()
        onOtherPlugged: if (page.loaded) page.otherPlugged(page.idn, uid)
                        else page.readConfig()
    }

    CommentDialog {
        id: commentDialog
        objectName: "commentDialog"
        onSave: page.saveComment(excursionId, sensorId, text, param)
    }

    StatusBanner {
        id: banner
        objectName: "banner"
        x: 20
        y: 16
        width: parent.width - 40 - (retryButton.visible ? retryButton.width + 8 : 0)
    }

    // A read of the sensor's settings that failed is tried again here.
    Button {
        id: retryButton
        objectName: "retryButton"
        x: banner.x + banner.width + 8
        y: banner.y + (40 - height) / 2
        visible: page.readFailed && page.connected && !call.running
        text: Defines.tr(Defines.BTN_RETRY)
        onClicked: page.readConfig()
    }

    // The whole page scrolls: the charts keep a height at which their axes read.
    FoldScrollView {
        id: scroll
        objectName: "scroll"
        anchors.fill: parent
        anchors.topMargin: banner.y + banner.height + 12

        ColumnLayout {
            id: body
            width: scroll.availableWidth
            spacing: 12

            SectionCard {
                id: periodCard
                objectName: "periodCard"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                padding: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 24
                    ValueLabel {
                        objectName: "sensorValue"
                        caption: Defines.tr(Defines.DEV_SENSOR)
                        value: page.model + (page.devName !== "" ? "  \u00b7  " + page.devName : "")
                        Layout.preferredWidth: 150
                    }
                    ValueLabel {
                        objectName: "uidValue"
                        caption: Defines.tr(Defines.LBL_UID)
                        value: page.uid
                        Layout.preferredWidth: 90
                    }
                    ValueLabel {
                        caption: Defines.tr(Defines.LBL_BATTERY)
                        value: page.answered ? page.battery.toFixed(2) + " " + Defines.tr(Defines.UNIT_VOLT) : ""
                        Layout.preferredWidth: 70
                    }
                    ValueLabel {
                        objectName: "measIntValue"
                        caption: Defines.tr(Defines.LBL_LOG_INTERVAL)
                        value: page.answered && page.measInt > 0 ? Strings.tr(Strings.STR_LOG_EVERY).arg(page.measInt) : ""
                        Layout.preferredWidth: 130
                    }
                    ValueLabel {
                        objectName: "limitsValue"
                        caption: Defines.tr(Defines.CARD_LIMITS)
                        value: !page.answered ? "" : page.limitText(0, Defines.tr(Defines.UNIT_TEMP))
                               + (page.withHum ? "     " + page.limitText(2, Defines.tr(Defines.UNIT_HUM)) : "")
                               + (page.withPres ? "     " + page.limitText(4, Defines.tr(Defines.UNIT_PRES)) : "")
                        Layout.fillWidth: true
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: Colors.border(page.dark)
                }
                RowLayout {
                    objectName: "periodRow"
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
                    Row {
                        Layout.alignment: Qt.AlignBottom
                        spacing: 0
                        Repeater {
                            model: [[Defines.tr(Defines.BTN_WHOLE_LOG), "all"], [Defines.tr(Defines.BTN_DAY), 1], [Defines.tr(Defines.BTN_WEEK), 7],
                                    [Defines.tr(Defines.BTN_MONTH), 30]]
                            Button {
                                objectName: "shortcut_" + modelData[1]
                                text: modelData[0]
                                flat: true
                                // The chosen shortcut stands out until the period is typed over.
                                highlighted: page.shortcut === String(modelData[1])
                                enabled: !page.downloading
                                onClicked: modelData[1] === "all" ? page.wholeLog() : page.lastDays(modelData[1])
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "downloadButton"
                        text: Defines.tr(Defines.BTN_DOWNLOAD)
                        highlighted: true
                        Material.accent: Colors.PRIMARY
                        enabled: !page.downloading && page.connected && page.answered
                        Layout.alignment: Qt.AlignBottom
                        onClicked: page.download()
                    }
                }
                // One line of fixed height: a hint, the progress of a download, or what it read.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 24
                    ProgressBar {
                        objectName: "progressBar"
                        anchors.left: parent.left
                        anchors.right: percent.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: 100
                        value: page.progress
                        visible: page.downloading
                    }
                    Label {
                        id: percent
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: page.downloading
                        text: page.progress + " %"
                        color: Colors.muted(page.dark)
                    }
                    Label {
                        objectName: "logSummary"
                        anchors.fill: parent
                        anchors.rightMargin: reportActions.width + 12
                        verticalAlignment: Text.AlignVCenter
                        visible: !page.downloading
                        text: page.summary
                        elide: Label.ElideRight
                        color: page.loaded ? Colors.text(page.dark) : Colors.muted(page.dark)
                        font.pixelSize: 13
                    }
                    // What was read, saved as a file; the indicator turns while it is written.
                    Row {
                        id: reportActions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !page.downloading
                        spacing: 4
                        BusyIndicator {
                            objectName: "reportBusy"
                            running: reportCall.running
                            visible: running
                            width: 28
                            height: 28
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Repeater {
                            model: [["xlsxButton", "xlsx", Defines.tr(Defines.BTN_SAVE_XLSX)],
                                    ["pdfButton", "pdf", Defines.tr(Defines.BTN_SAVE_PDF)]]
                            Button {
                                objectName: modelData[0]
                                text: modelData[2]
                                flat: true
                                height: 36
                                topInset: 0
                                bottomInset: 0
                                anchors.verticalCenter: parent.verticalCenter
                                enabled: page.loaded && !page.downloading && !report.reportBusy
                                onClicked: page.askReportFile(modelData[1])
                            }
                        }
                    }
                }
            }

            TabBar {
                id: tabs
                objectName: "tabs"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                enabled: page.loaded
                background: Rectangle { color: "transparent" }
                onCurrentIndexChanged: page.refreshView()
                TabButton { text: Defines.tr(Defines.TAB_CHARTS) }
                TabButton { text: Defines.tr(Defines.TAB_TABLE) + (page.loaded ? " (" + page.rows.length + ")" : "") }
                TabButton { text: Defines.tr(Defines.TAB_EXCURSIONS) + (page.loaded ? " (" + page.excursions.length + ")" : "") }
            }

            StackLayout {
                objectName: "views"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 16
                // The rest of the window, but never less than the charts need.
                Layout.preferredHeight: Math.max(scroll.availableHeight - periodCard.height - tabs.height
                                                 - 2 * body.spacing - 16,
                                                 tabs.currentIndex === 0 ? page.chartsHeight : 240)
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
                        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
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
                        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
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
                        Layout.minimumHeight: Defines.CHART_MIN_HEIGHT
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
                    commentsUnread: page.commentsUnread !== ""
                    onCommentRequested: page.openComment(index)
                }
            }
        }
    }
}
