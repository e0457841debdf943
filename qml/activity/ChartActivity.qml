import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// The store side's main page: the sensors as cards and the stored series of
// the checked ones on three linked charts. A reload reads the sensor list,
// then the series; the database runs one job at a time. A new request while a
// load runs replaces it; the page stays usable meanwhile, and the period
// fields and the report always hold the period the charts show.
Page {
    id: page
    objectName: "NAME_CHARTS"
    title: Defines.tr(Defines.NAME_CHARTS)

    readonly property bool dark: Material.theme === Material.Dark
    // A load, or the drawing of what it read, is under way.
    readonly property bool busy: call.jobRunning || drawing
    readonly property bool loading: call.jobRunning
    // Only the drawing, a moment long, holds the window (menu, back, log-out);
    // a load is stopped, or replaced, by what the user does next.
    readonly property bool holdsWindow: drawing
    property bool drawing: false
    // The period being loaded, while a load runs.
    property string loadingFrom: ""
    property string loadingTo: ""
    readonly property bool shown: StackView.status === StackView.Active
    // The first load after log-in also decides whether the password must change.
    property bool passwordChecked: false
    property string periodFrom: Qt.formatDateTime(new Date(Date.now() - 24 * 3600 * 1000), Store.PERIOD_FORMAT)
    property string periodTo: Qt.formatDateTime(new Date(), Store.PERIOD_FORMAT)
    // The cards as the last reload drew them.
    property var cards: []

    background: Rectangle { color: Colors.page(page.dark) }

    StoreCall {
        id: call
        objectName: "storeCall"
        onProgressChanged: {
            if (running && progress >= 0)
                page.showLoading(progress)
        }
    }

    function showLoading(percent) {
        var text = percent >= 0 ? Strings.tr(Strings.STR_LOADING_PERIOD_SHARE).arg(loadingFrom).arg(loadingTo).arg(percent)
                                : Strings.tr(Strings.STR_LOADING_PERIOD).arg(loadingFrom).arg(loadingTo)
        banner.busy = true
        banner.show(text)
    }

    // A request takes over from the load under way: that load stops at once.
    // False (and nothing sent) for a period that does not read.
    function beginLoad() {
        var bad = Usb.checkPeriod(periodFrom, periodTo)
        if (bad !== "") {
            banner.show(bad, "error")
            return false
        }
        dropLoad()
        loadingFrom = periodFrom
        loadingTo = periodTo
        showLoading(-1)
        return true
    }

    // The load under way, if any, is no longer wanted.
    function dropLoad() {
        if (!call || !call.jobRunning)
            return
        call.cancel()
        cardsPending = false
        database.stopDownloadData()
    }

    // Reads the list again, then the series of the checked sensors. Asked
    // while the charts are drawn (a moment), it runs once they are.
    function reload() {
        if (drawing) {
            queued = "list"
            return true
        }
        if (!beginLoad())
            return false
        cardsPending = true
        return call.start(database, "updateSensListComplete", function() { database.updateSensList() })
    }

    // Reads the series again with the list as it is.
    function reloadCharts() {
        if (drawing) {
            if (queued === "")
                queued = "charts"
            return true
        }
        if (!beginLoad())
            return false
        startCharts()
        return true
    }

    // "Остановить": the load ends and the fields show again what the charts hold.
    function stopLoad() {
        if (!call.jobRunning)
            return
        dropLoad()
        banner.busy = false
        banner.show("")
        showLoadedPeriod()
    }

    function showLoadedPeriod() {
        if (loadedFrom === "")
            return
        fromField.text = loadedFrom
        toField.text = loadedTo
    }

    function startCharts() {
        var ids = thbCardModel.sensGetShowVector()
        var from = periodFrom
        var to = periodTo
        requested = { "from": from, "to": to, "sensors": ids }
        call.start(database, "downladChartDataComplete", function() { database.downloadDataFromDb(ids, from, to) },
                   "downloadDataProgress")
    }
    // What the load under way was asked for; it becomes the loaded period once drawn.
    property var requested: ({})

    function listRead() {
        cards = Store.cards(thbCardModel)
        cardList.rebuild(cards)
        refreshHead()
    }

    // The header's boxes from the cards' ticks.
    function refreshHead() {
        var rows = []
        for (var i = 0; i < cardList.count; ++i)
            rows.push(cardList.card(i))
        head.allState = Store.tickState(rows, 0)
        head.zrx1State = head.zrx1 ? Store.tickState(rows, 1) : Qt.Unchecked
        head.zrx2State = head.zrx2 ? Store.tickState(rows, 2) : Qt.Unchecked
    }

    // Ticks every listed sensor of a model line.
    function checkLine(line) {
        for (var i = 0; i < cardList.count; ++i) {
            var c = cardList.card(i)
            if (Store.modelLine(c.type) === line)
                thbCardModel.mapCheckedChange(c.idSens, true)
        }
        cardList.refreshChecks(thbCardModel.mapChecked)
        refreshHead()
        reloadCharts()
    }

    function chartsRead() {
        // The drawing holds the window for a moment: say why.
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_DRAWING_CHARTS))
        loadedFrom = requested.from
        loadedTo = requested.to
        loadedSensors = requested.sensors
        showLoadedPeriod()
        drawing = true
        charts.unread = false
        // The reports save their pictures when they are made: drawn then, of what they report.
        charts.showStored("")
    }

    // A request made while the charts were drawn: "list", "charts" or none.
    property string queued: ""

    function chartsShown() {
        drawing = false
        banner.busy = false
        banner.show(thbCardModel.sensGetShowVector().length === 0 ? Strings.tr(Strings.STR_NO_SENSORS_CHECKED) : "")
        if (queued !== "") {
            var next = queued
            queued = ""
            if (next === "list")
                reload()
            else
                reloadCharts()
            return
        }
        // Read when needed: the system page may have changed it.
        if (iniASettings.getBeep() && cards.some(function(c) { return c.checked && Store.hasExcursion(c) }))
            sound.play()
        if (!passwordChecked) {
            var due = sysUser.checkChangePwd()
            // Not known whether the password must change: said, and asked again at the next load.
            if (sysUser.getReadError() !== "") {
                banner.show(Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_PWD_INTERVAL))
                            .arg(sysUser.getReadError()), "error")
                return
            }
            passwordChecked = true
            if (due)
                askPasswordChange()
        }
    }

    // A load given up is not wanted any more, and the period shown goes back to what the charts hold.
    function loadFailed() {
        database.stopDownloadData()
        showLoadedPeriod()
    }

    function askPasswordChange() {
        // Without the user's settings page the message alone tells what to do.
        var component = Qt.createComponent("StgsUserActivity.qml")
        if (component.status !== Component.Ready) {
            banner.show(Strings.tr(Strings.STR_CHANGE_PWD), "error")
            return
        }
        var next = page.StackView.view.push(component, { idUser: sysUser.id, passwordDue: true })
        if (next.banner)
            next.banner.show(Strings.tr(Strings.STR_CHANGE_PWD), "error")
    }

    Connections {
        target: call
        function onFinished(outcome, answer) {
            if (outcome !== StoreCall.Outcome.Done) {
                if (!page.cardsPending)
                    page.loadFailed()
                page.cardsPending = false
                banner.busy = false
                banner.show(Strings.tr(Strings.STR_DB_JOB_SILENT), "error")
                return
            }
            // A read that failed: what the page showed stays, under its own period, and the failure is said.
            var failure = answer.length > 0 && answer[0] ? String(answer[0]) : ""
            if (failure !== "") {
                banner.busy = false
                if (page.cardsPending) {
                    page.cardsPending = false
                    page.listUnread = page.cards.length === 0
                    charts.unread = page.loadedFrom === ""
                    page.showLoadedPeriod()
                    banner.show(Strings.tr(Strings.STR_LIST_NOT_READ).arg(failure), "error")
                } else {
                    page.loadFailed()
                    charts.unread = page.loadedFrom === ""
                    banner.show(Strings.tr(Strings.STR_CHARTS_NOT_READ).arg(failure), "error")
                }
                return
            }
            if (page.cardsPending) {
                page.cardsPending = false
                page.listUnread = false
                page.listRead()
                page.startCharts()
            } else {
                page.chartsRead()
            }
        }
    }
    // No list has been read: the cards say nothing of sensors they do not know.
    property bool listUnread: false
    // Which of the two jobs the call waits for.
    property bool cardsPending: false

    Connections {
        target: thbCardModel
        function onUpdateThbConfig(id, name, t_l, t_h, h_l, h_h, p_l, p_h, meas_int, tx_int) {
            cardList.updateCard(id, name, t_l, t_h, h_l, h_h, p_l, p_h, meas_int, tx_int)
            charts.renameSensor(id, name)
        }
    }

    function openSensor(idSens) {
        if (drawing)
            return
        page.StackView.view.push(Qt.resolvedUrl("ThbConfigActivity.qml"), { idSens: idSens })
    }

    // The report covers what the charts show: the period and the sensors of the last load.
    // A load under way would redraw them behind the report for another period: it stops.
    function openReport() {
        if (drawing || loadedFrom === "")
            return
        stopLoad()
        page.StackView.view.push(Qt.resolvedUrl("ReportWindow.qml"), {
            periodFrom: loadedFrom, periodTo: loadedTo, sensors: loadedSensors, charts: charts
        })
    }
    property string loadedFrom: ""
    property string loadedTo: ""
    property var loadedSensors: []

    // Made when first played.
    Loader {
        id: soundLoader
        active: false
        source: "../component/ExcursionSound.qml"
    }
    QtObject {
        id: sound
        function play() {
            soundLoader.active = true
            if (soundLoader.item)
                soundLoader.item.play()
        }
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
            LabeledField {
                id: fromField
                objectName: "periodFrom"
                caption: Defines.tr(Defines.LBL_FROM)
                Component.onCompleted: text = page.periodFrom
                maximumLength: 16
                counted: false
                Layout.preferredWidth: 160
                Layout.fillWidth: false
                onTextChanged: page.periodFrom = text
                onAccepted: page.reload()
            }
            LabeledField {
                id: toField
                objectName: "periodTo"
                caption: Defines.tr(Defines.LBL_TO)
                Component.onCompleted: text = page.periodTo
                maximumLength: 16
                counted: false
                Layout.preferredWidth: 160
                Layout.fillWidth: false
                onTextChanged: page.periodTo = text
                onAccepted: page.reload()
            }
            Button {
                objectName: "refreshButton"
                text: Defines.tr(Defines.BTN_REFRESH)
                enabled: !page.drawing
                Layout.alignment: Qt.AlignBottom
                onClicked: page.reload()
            }
            Button {
                objectName: "stopButton"
                text: Strings.tr(Strings.STR_STOP_LOADING)
                visible: page.loading
                Layout.alignment: Qt.AlignBottom
                onClicked: page.stopLoad()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reportButton"
                text: Defines.tr(Defines.NAME_REPORT)
                enabled: !page.drawing && page.loadedFrom !== ""
                Layout.alignment: Qt.AlignBottom
                onClicked: page.openReport()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            ColumnLayout {
                Layout.preferredWidth: 300
                Layout.fillWidth: false
                Layout.fillHeight: true
                spacing: 6
                SensCardHead {
                    id: head
                    objectName: "cardHead"
                    Layout.fillWidth: true
                    enabled: !page.drawing
                    onCheckAll: {
                        thbCardModel.mapCheckedChange(state)
                        cardList.refreshChecks(thbCardModel.mapChecked)
                        page.refreshHead()
                        page.reloadCharts()
                    }
                    onCheckLine: page.checkLine(line)
                    onFilterChanged: {
                        head.zrx1 = zrx1
                        head.zrx2 = zrx2
                        thbCardModel.zrx1Type = zrx1
                        thbCardModel.zrx2Type = zrx2
                        page.reload()
                    }
                }
                SensorCardList {
                    id: cardList
                    objectName: "cardList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    locked: page.drawing
                    unread: page.listUnread
                    onCheckChanged: {
                        thbCardModel.mapCheckedChange(idSens, state)
                        cardList.refreshChecks(thbCardModel.mapChecked)
                        page.refreshHead()
                        page.reloadCharts()
                    }
                    onCardClicked: page.openSensor(idSens)
                }
            }

            FoldScrollView {
                id: scroll
                objectName: "chartsScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                LinkedCharts {
                    id: charts
                    objectName: "charts"
                    onStoredShown: page.chartsShown()
                    width: scroll.availableWidth
                    height: Math.max(scroll.availableHeight, 3 * Defines.CHART_MIN_HEIGHT + 2 * spacing)
                }
            }
        }
    }

    // In a small window the charts lie partly below the fold: the wheel scrolls
    // them into view over the charts (Ctrl and the wheel zoom) and over a list
    // that cannot scroll further that way.
    WheelScroll {
        objectName: "chartsWheel"
        parent: scroll
        anchors.fill: parent
        z: 10
        view: scroll.contentItem
        passes: function(wheel) { return (wheel.modifiers & Qt.ControlModifier) !== 0 }
    }
    WheelScroll {
        objectName: "listWheel"
        parent: cardList
        anchors.fill: parent
        z: 10
        view: scroll.contentItem
        passes: function(wheel) {
            var up = (wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y) > 0
            return up ? !cardList.atYBeginning : !cardList.atYEnd
        }
    }

    Component.onCompleted: reload()
    // A page that goes (log-out) takes its load with it.
    Component.onDestruction: dropLoad()
}
