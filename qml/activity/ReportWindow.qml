import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
// Not QtQuick.Dialogs: its file dialog ignores the folder it is told to open in.
import Qt.labs.platform 1.1 as Dialogs
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// The excursions of the checked sensors over the main page's period, their
// corrective-action comments, and the measurement reports as files.
Page {
    id: page
    objectName: "NAME_REPORT"
    title: Defines.tr(Defines.NAME_REPORT)

    // The main page's period and the sensors it charts.
    property string periodFrom: ""
    property string periodTo: ""
    property var sensors: []
    // The main page's charts (LinkedCharts) of that period and those sensors: a PDF has their
    // pictures saved just before it is made, so that they show what it reports, as it names it.
    property var charts: null
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: reportCall.jobRunning || picturing
    property var excursions: []
    // Why the excursions could not be read; empty after a good read.
    property string excursionsUnread: ""
    // The PDF asked for waits for its pictures.
    property bool picturing: false
    property var pdfAsked: null

    background: Rectangle { color: Colors.page(page.dark) }

    StoreCall { id: call }

    StoreCall {
        id: reportCall
        // A long period takes a while to write; the service answers when the file is complete.
        silenceLimit: 600000
        onFinished: page.reportEnded(outcome, answer)
    }

    Connections {
        target: report
        enabled: call.running
        function onSendReportMeas(vId, vName, vParam, vOut, vIn, vfComment, vSens) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ "id": vId[i], "name": vName[i], "param": vParam[i], "exit": vOut[i],
                            "entry": vIn[i], "commented": vfComment[i], "sensor": vSens[i] })
            page.excursions = list
        }
    }

    // The main page read the series again: their excursions with them.
    Connections {
        target: database
        function onDownladChartDataComplete() { page.readExcursions() }
    }

    function readExcursions() {
        if (call.run(function() { return report.getReport() }) !== StoreCall.Outcome.Done)
            return
        var before = excursionsUnread
        excursionsUnread = call.value || ""
        if (excursionsUnread === "") {
            if (before !== "")
                banner.show("")
            return
        }
        // Excursions without their comments, or under former names, are not listed.
        excursions = []
        banner.show(Strings.tr(Strings.STR_EXCURSIONS_NOT_READ).arg(excursionsUnread), "error")
    }

    property string commentNotOpened: ""
    function openComment(index) {
        var e = excursions[index]
        commentNotOpened = Usb.openExcursionComment(report, commentDialog, banner, e, e.name + ", ", commentNotOpened)
    }

    // param: the excursion's quantity; without it, a comment of every quantity.
    function saveComment(id, sensor, text, param) {
        if (report.saveReportComment(id, sensor, text, param || "")) {
            commentDialog.close()
            banner.show(Strings.tr(Strings.STR_COMMENT_SAVED), "ok")
            readExcursions()
        } else {
            commentDialog.error = Strings.tr(Strings.STR_COMMENT_ERROR)
            banner.show(Strings.tr(Strings.STR_COMMENT_ERROR), "error")
        }
    }

    // The organisation's name and address, as the settings answer them.
    property var company: ["", ""]
    Connections {
        target: sysSettings
        enabled: call.running
        function onGetCompanyDataComplete(nameOrg, addrOrg) { page.company = [nameOrg, addrOrg] }
    }

    // The measurement table (kind "xlsx") or the storage-conditions PDF into the file url.
    function saveReport(kind, url) {
        // One report at a time, whichever page asked for it.
        if (report.reportBusy || picturing || url === "")
            return
        chartsLeftOut = ""
        if (kind === "xlsx") {
            var from = periodFrom, to = periodTo, ids = sensors
            if (reportCall.start(report, "reportComplete", function() {
                    report.createExcelFileReport(url, from, to, ids)
                }, "reportProgress"))
                showWriting()
            return
        }
        pdfAsked = { "url": url, "from": periodFrom, "to": periodTo, "sensors": sensors }
        showWriting()
        if (!charts) {
            writePdf({ "paths": [], "temp": false, "hum": false, "pres": false, "left": [], "error": "" })
            return
        }
        // Names of this page's own: no other page writes them.
        picturing = true
        var folder = iniASettings.PATH_CORVANE
        charts.savePictures([folder + "/report-temp.png", folder + "/report-hum.png", folder + "/report-press.png"])
    }

    function showWriting() {
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_REPORT_WRITING), "info")
    }

    Connections {
        target: page.charts
        enabled: page.picturing
        function onPicturesSaved(pictures) {
            page.picturing = false
            page.writePdf(pictures)
        }
    }

    function writePdf(pictures) {
        var asked = pdfAsked
        pdfAsked = null
        chartsLeftOut = Usb.chartsLeftOut(pictures.left, pictures.error)
        // A PDF without the organisation it could not read would pass for one that has none.
        company = ["", ""]
        var unread = ""
        var person = ""
        if (call.run(function() { sysSettings.getCompanyData() }) !== StoreCall.Outcome.Done
                || sysSettings.getReadError() !== "") {
            unread = Strings.STR_READ_ORGANIZATION
        } else {
            person = sysSettings.getMainUser()
            if (sysSettings.getReadError() !== "")
                unread = Strings.STR_READ_PERSON
        }
        if (unread !== "") {
            banner.busy = false
            banner.show(Strings.tr(Strings.STR_REPORT_ERROR) + " "
                        + Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(unread)).arg(sysSettings.getReadError()),
                        "error")
            return
        }
        var org = company
        if (!reportCall.start(report, "reportComplete", function() {
                report.createPdfFileReport(asked.url, asked.from, asked.to, asked.sensors, pictures.paths, org[0],
                                           org[1], person, sysUser.name, true, pictures.temp, pictures.hum,
                                           pictures.pres)
            }, "reportProgress"))
            banner.busy = false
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

    CommentDialog {
        id: commentDialog
        objectName: "commentDialog"
        onSave: page.saveComment(excursionId, sensorId, text, param)
    }

    Dialogs.FileDialog {
        id: reportDialog
        property string kind: "xlsx"
        title: Defines.tr(Defines.DLG_REPORT_FILE)
        fileMode: Dialogs.FileDialog.SaveFile
        folder: Dialogs.StandardPaths.writableLocation(Dialogs.StandardPaths.DocumentsLocation)
        defaultSuffix: kind
        nameFilters: kind === "xlsx" ? ["Excel (*.xlsx)"] : ["PDF (*.pdf)"]
        onAccepted: page.saveReport(kind, file.toString())
    }

    function askFile(kind) {
        reportDialog.kind = kind
        reportDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "period"
                textFormat: Text.PlainText
                // A date keeps its time on its line.
                text: Strings.tr(Strings.STR_STORE_REPORT_PERIOD).arg(page.periodFrom.replace(" ", "\u00a0"))
                                                                 .arg(page.periodTo.replace(" ", "\u00a0"))
                color: Colors.text(page.dark)
                // Beside the buttons of a narrow window the period goes on a second line, whole.
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Button {
                objectName: "excelButton"
                text: Defines.tr(Defines.BTN_REPORT_EXCEL)
                enabled: !reportCall.running && !page.picturing && page.sensors.length > 0
                onClicked: page.askFile("xlsx")
            }
            Button {
                objectName: "pdfButton"
                text: Defines.tr(Defines.BTN_REPORT_PDF)
                enabled: !reportCall.running && !page.picturing && page.sensors.length > 0
                onClicked: page.askFile("pdf")
            }
        }

        ExcursionList {
            objectName: "excursions"
            withName: true
            unread: page.excursionsUnread !== ""
            items: page.excursions
            Layout.fillWidth: true
            Layout.fillHeight: true
            onCommentRequested: page.openComment(index)
        }
    }

    Component.onCompleted: readExcursions()
}
