import QtQuick 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The log screen downloads the simulated sensor's log and shows it.
TestCase {
    id: tc
    name: "LogScreen"
    when: windowShown

    // 01.01.2026 00:00 UTC; the tests run in UTC.
    readonly property double t0: 1767225600
    property var window: null

    function init() {
        sim.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        sim.closeFileDialogs()
        verify(sim.blockFile(sim.documentsFolder() + "/hum.png", false))
        window = null
        compare(sim.warnings(), [])
    }

    // 30 records five minutes apart; records 10 to 12 are above the upper temperature limit of 8.
    function writeLog() {
        var records = []
        for (var i = 0; i < 30; ++i)
            records.push({ time: t0 + i * 300, temp: i >= 10 && i <= 12 ? 9.5 : 5.25, hum: 50, pres: 99 })
        sim.writeLog(records)
    }

    function openLog(type, emptyLog) {
        sim.plugSensor(type)
        if (!emptyLog)
            writeLog()
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        tryCompare(stack.currentItem, "answered", true)
        mouseClick(findChild(stack.currentItem, "logButton"))
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_USB_LOG")
        tryCompare(page, "answered", true)
        return page
    }

    function setPeriod(page, from, to) {
        findChild(page, "fromField").text = from
        findChild(page, "toField").text = to
    }

    function banner(page) {
        return findChild(page, "banner")
    }

    SignalSpy {
        id: progressSpy
        signalName: "progressChanged"
    }

    function test_downloadShowsProgressChartsTableAndExcursions() {
        var page = openLog("ZRX2")
        compare(findChild(page, "uidValue").value, "00A1B2C3")
        compare(findChild(page, "limitsValue").value, "2 \u2026 8 °C     30 \u2026 70 %")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        progressSpy.target = page
        progressSpy.clear()
        var back = findChild(window.header, "backButton")
        var title = findChild(window.header, "pageTitle")
        var titleX = title.mapToItem(window.contentItem, 0, 0).x
        var updates = findChild(window.header, "updatesButton")
        var updatesX = updates.mapToItem(window.contentItem, 0, 0).x
        verify(back.visible && back.enabled)
        verify(updates.visible && updates.enabled)
        mouseClick(findChild(page, "downloadButton"))
        verify(page.downloading)
        verify(!window.header.canGoBack)
        // The back button and the updates grey out and stay in their places; the title does not move.
        verify(back.visible && !back.enabled && back.width > 0)
        verify(updates.visible && !updates.enabled && updates.width > 0, "the updates went during the download")
        compare(updates.mapToItem(window.contentItem, 0, 0).x, updatesX)
        compare(title.mapToItem(window.contentItem, 0, 0).x, titleX)
        tryCompare(page, "downloading", false, 5000)

        compare(banner(page).text, "Журнал прочитан, измерений за период: 30.")
        compare(banner(page).kind, "ok")
        // Progress went up in steps before it ended at 100.
        verify(progressSpy.count >= 3, "progress changes: " + progressSpy.count)
        compare(page.progress, 100)
        compare(findChild(page, "progressBar").value, 100)
        verify(window.header.canGoBack)

        var temp = findChild(page, "tempChart")
        var hum = findChild(page, "humChart")
        tryCompare(temp, "hasData", true)
        compare(temp.legend.count, 1)
        compare(temp.legend.get(0).name, "Sens01")
        compare(hum.hasData, true)
        verify(!findChild(page, "presChart").visible)

        compare(page.rows.length, 30)
        compare(page.rows[0].time, t0)
        fuzzyCompare(page.rows[0].temp, 5.25, 0.001)
        fuzzyCompare(page.rows[10].temp, 9.5, 0.001)
        compare(page.rows[0].tempHigh, 8)

        compare(page.excursions.length, 1)
        compare(page.excursions[0].param, "T")
        compare(page.excursions[0].exit, Qt.formatDateTime(new Date((t0 + 3000) * 1000), "dd.MM.yyyy hh:mm"))
        compare(page.excursions[0].commented, false)
        // Out from 00:50 to 01:05.
        compare(findChild(findChild(page, "excursions"), "duration0").text, "15 мин")
        verify(!findChild(page, "noExcursions").visible)

        // The table tab lists the same points.
        findChild(page, "tabs").currentIndex = 1
        var table = findChild(page, "measTable")
        tryCompare(table, "visible", true)
        compare(table.count, 30)
        verify(findChild(table, "measList").count === 30)
        // Its columns fit: no sideways scroll bar drawn, not even for a moment.
        var sideways = findChild(table, "measScrollX")
        compare(sideways.contentItem.opacity, 0)
        compare(sideways.state, "")
    }

    // A logger back from a trip: the whole log without typing a date.
    function test_wholeLogByDefault() {
        var page = openLog("ZRX2")
        compare(page.shortcut, "all")
        compare(findChild(page, "logSummary").text, "Журнал ещё не прочитан.")
        compare(findChild(page, "measIntValue").value, "каждые 5 мин")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(page.rows.length, 30)
        // The period now shows what the log holds, and the whole log stays chosen.
        compare(findChild(page, "fromField").text, "01.01.2026 00:00")
        compare(findChild(page, "toField").text, "01.01.2026 02:25")
        compare(page.shortcut, "all")
        compare(findChild(page, "logSummary").text,
                "Весь журнал датчика — измерений: 30, с 01.01.2026 00:00 по 01.01.2026 02:25.")
        tryCompare(findChild(page, "tempChart"), "hasData", true)

        // A day back from the newest measurement, not from today.
        mouseClick(findChild(page, "shortcut_1"))
        compare(findChild(page, "fromField").text, "31.12.2025 02:25")
        compare(findChild(page, "toField").text, "01.01.2026 02:25")
        compare(page.shortcut, "1")
        compare(page.rows.length, 30)
        // Back to the whole log: the period of what was read, not of every possible date.
        mouseClick(findChild(page, "shortcut_all"))
        compare(findChild(page, "fromField").text, "01.01.2026 00:00")
        compare(findChild(page, "toField").text, "01.01.2026 02:25")

        // A typed period is no shortcut any more; "whole log" reads everything again.
        setPeriod(page, "01.01.2026 01:00", "01.01.2026 02:00")
        compare(page.shortcut, "")
        mouseClick(findChild(page, "shortcut_all"))
        compare(page.shortcut, "all")
        compare(findChild(page, "fromField").text, "01.01.2026 00:00")
        sim.writeLog([{ time: t0 + 30 * 300, temp: 5, hum: 50, pres: 99 }])
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(page.rows.length, 31)
        compare(findChild(page, "toField").text, "01.01.2026 02:30")
    }

    // The fields show what a download will read, the line under them what the shown data hold,
    // and a period beyond what was read says that a download reads it.
    function test_chosenPeriodAndShownDataAreSaid() {
        var page = openLog("ZRX2")
        var summary = findChild(page, "logSummary")
        var table = findChild(page, "tabs").itemAt(1)
        setPeriod(page, "01.01.2026 01:00", "01.01.2026 02:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(summary.text, "Прочитано за период — измерений: 13, с 01.01.2026 01:00 по 01.01.2026 02:00.")

        // The whole log after a part of it: the fields say every date, not the part's.
        mouseClick(findChild(page, "shortcut_all"))
        compare(page.shortcut, "all")
        compare(findChild(page, "fromField").text, "01.01.2000 00:00")
        compare(findChild(page, "toField").text, "31.12.2099 23:59")
        compare(banner(page).text, "Выбран весь журнал — нажмите «Загрузить журнал», чтобы прочитать его.")
        compare(summary.text, "Прочитано за период — измерений: 13, с 01.01.2026 01:00 по 01.01.2026 02:00.")
        // A day back from the newest measurement read reaches before the part read.
        mouseClick(findChild(page, "shortcut_1"))
        compare(banner(page).text, "Выбран период с 31.12.2025 02:00 по 01.01.2026 02:00 — нажмите «Загрузить журнал», чтобы прочитать его.")
        // Back within what was read: the saying goes.
        setPeriod(page, "01.01.2026 01:00", "01.01.2026 01:30")
        findChild(page, "toField").field.editingFinished()
        compare(banner(page).text, "")
        compare(summary.text, "Показано за выбранный период — измерений: 7 из 13 прочитанных.")
        compare(ScreenCheck.texts(table).join(""), "Таблица (7)")
        verify(summary.visible && !summary.truncated)

        mouseClick(findChild(page, "shortcut_all"))
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(summary.text, "Весь журнал датчика — измерений: 30, с 01.01.2026 00:00 по 01.01.2026 02:25.")
        // Within the whole log every period is read: nothing to download, the line counts what is shown.
        mouseClick(findChild(page, "shortcut_1"))
        compare(banner(page).text, "Журнал прочитан, измерений за период: 30.")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 01:00")
        findChild(page, "toField").field.editingFinished()
        compare(summary.text, "Показано за выбранный период — измерений: 13 из 30 прочитанных.")
        compare(ScreenCheck.texts(table).join(""), "Таблица (13)")
        compare(banner(page).text, "Журнал прочитан, измерений за период: 30.")
        // The one excursion, out from 00:50 to 01:05, is shown while the period touches it.
        var excursionsTab = findChild(page, "tabs").itemAt(2)
        compare(ScreenCheck.texts(excursionsTab).join(""), "Выходы за пределы (1)")
        setPeriod(page, "01.01.2026 01:10", "01.01.2026 02:00")
        findChild(page, "toField").field.editingFinished()
        compare(ScreenCheck.texts(excursionsTab).join(""), "Выходы за пределы (0)")
        setPeriod(page, "01.01.2026 01:00", "01.01.2026 02:00")
        findChild(page, "toField").field.editingFinished()
        compare(ScreenCheck.texts(excursionsTab).join(""), "Выходы за пределы (1)")
    }

    function test_emptyLogSaysSo() {
        var page = openLog("ZRX2", true)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(page.rows.length, 0)
        compare(findChild(page, "logSummary").text, "Журнал датчика пуст.")
        findChild(page, "tabs").currentIndex = 2
        var none = findChild(page, "noExcursions")
        tryCompare(none, "visible", true)
        compare(none.text, "Измерения не выходили за пределы.")
    }

    function test_periodNarrowsTheShownSeries() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 01:00")
        findChild(page, "toField").field.editingFinished()
        // Both ends are included: 00:00 to 01:00 in five-minute steps.
        compare(page.rows.length, 13)
        var temp = findChild(page, "tempChart")
        setPeriod(page, "02.01.2026 00:00", "02.01.2026 01:00")
        findChild(page, "toField").field.editingFinished()
        compare(page.rows.length, 0)
        tryCompare(temp, "hasData", false)
    }

    function test_chartReadOut() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        var temp = findChild(page, "tempChart")
        temp.plot.setLineClick("Sens01", "5.25", "00:05:00  01.01.26")
        compare(findChild(temp, "readout").text, "Sens01:  5.25   00:05:00  01.01.26")
    }

    function test_emptyPeriod() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.06.2025 00:00", "02.06.2025 00:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "За выбранный период в журнале нет измерений.")
        compare(page.rows.length, 0)
        compare(page.excursions.length, 0)
        tryCompare(findChild(page, "tempChart"), "hasData", false)
    }

    function test_badPeriodIsRefused_data() {
        return [
            { tag: "end before start", from: "02.01.2026 00:00", to: "01.01.2026 00:00" },
            { tag: "no such day", from: "31.02.2026 00:00", to: "01.03.2026 00:00" },
            { tag: "incomplete", from: "01.01.2026 0:", to: "01.01.2026 03:00" }
        ]
    }

    function test_badPeriodIsRefused(data) {
        var page = openLog("ZRX2")
        setPeriod(page, data.from, data.to)
        mouseClick(findChild(page, "downloadButton"))
        verify(!page.downloading)
        compare(banner(page).text, "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
        compare(sim.requestCount(0x21), 0)
    }

    function test_unplugMidwayIsShown() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        sim.unplugAt(0x20, 2)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "Чтение журнала прервано: связь с устройством потеряна.")
        compare(banner(page).kind, "error")
        verify(!page.loaded)
        verify(window.header.canGoBack)
        // With the device gone a new download says so at once.
        mouseClick(findChild(page, "downloadButton"))
        compare(banner(page).text, "Устройство не подключено. Подключите его к USB-порту.")
    }

    // A message about the link lasts as long as the link's state: unplugged, the download
    // greys out and the banner says why; plugged back, it goes and the download returns.
    function test_messagesFollowTheDevice_data() {
        return [
            { tag: "unplugged while idle", midway: false },
            { tag: "unplugged during a second download", midway: true }
        ]
    }

    function test_messagesFollowTheDevice(data) {
        var page = downloaded()
        verify(page.loaded)
        findChild(page, "deviceWatch").interval = 50
        var button = findChild(page, "downloadButton")
        var text = findChild(banner(page), "bannerText")
        if (data.midway) {
            sim.unplugAt(0x20, 2)
            mouseClick(button)
            tryCompare(page, "downloading", false, 5000)
        } else {
            sim.unplug()
        }
        tryCompare(text, "text", "Устройство отключено. Подключите его снова, чтобы продолжить.", 3000)
        verify(text.visible && text.width > 0)
        compare(banner(page).kind, "error")
        verify(!button.enabled)

        sim.plugSensor("ZRX2")
        tryCompare(text, "text", "Устройство снова подключено.", 3000)
        compare(banner(page).kind, "info")
        verify(button.enabled)
        verify(page.loaded)
    }

    // Under the software renderer the press and hover effects are plain tints that stay on
    // their controls: resting on a tab tints that tab alone, not the banner above it, and a
    // back button that went takes its effect with it.
    function test_hoverAndPressEffectsStayOnTheirControls() {
        var page = downloaded()
        var tab = findChild(page, "tabs").itemAt(1)
        var effect = tab.background
        compare(effect.objectName, "softwareRipple")
        var tint = findChild(effect, "rippleTint")
        verify(!tint.visible)
        // Hover effects follow the desktop's setting, which the test platform does not have.
        tab.hoverEnabled = true
        mouseMove(tab, tab.width / 2, tab.height / 2)
        tryCompare(tint, "visible", true)
        var r = tint.mapToItem(tab, 0, 0)
        verify(r.x >= -0.5 && r.y >= -0.5 && r.x + tint.width <= tab.width + 0.5 && r.y + tint.height <= tab.height + 0.5,
               "the tint reaches beyond its tab: " + JSON.stringify(r) + " " + tint.width + "x" + tint.height)
        var top = tint.mapToItem(null, 0, 0).y
        var b = banner(page)
        verify(top >= b.mapToItem(null, 0, b.height).y, "the tint covers the banner")
        mouseMove(window.contentItem, window.width - 5, window.height - 5)
        tryCompare(tint, "visible", false)

        var back = findChild(window.header, "backButton")
        var backTint = findChild(back.background, "rippleTint")
        back.hoverEnabled = true
        mouseMove(back, back.width / 2, back.height / 2)
        tryCompare(backTint, "visible", true)
        mouseClick(back)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        mouseClick(back)
        tryCompare(stack, "depth", 1)
        tryCompare(stack, "busy", false)
        verify(!back.visible || !backTint.visible, "the back button's effect stayed after it went")
    }

    function test_refusedLogIsShown() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        sim.patchReply(0x21, { "0": 0xFF, "6": 5 })
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "Устройство отказало в чтении журнала (код 5).")
    }

    // A device that stops answering, or a log that does not end, is no lost link:
    // the page says which it was and shows what was read, marked as incomplete.
    function test_cutReadKeepsWhatWasRead_data() {
        return [
            { tag: "a block not answered", silent: true, count: 10,
              said: "Устройство перестало отвечать во время чтения журнала. Показано прочитанное — измерений: 10.",
              summary: "Журнал прочитан не полностью — измерений: 10, с 01.01.2026 00:00 по 01.01.2026 00:45." },
            { tag: "no last-block mark", silent: false, count: 30,
              said: "Журнал не закончился: нет его последнего блока. Показано прочитанное — измерений: 30.",
              summary: "Журнал прочитан не полностью — измерений: 30, с 01.01.2026 00:00 по 01.01.2026 02:25." },
            // The part read of the whole log is shown from its first to its last measurement.
            { tag: "the whole log, no last-block mark", silent: false, count: 30, whole: true,
              said: "Журнал не закончился: нет его последнего блока. Показано прочитанное — измерений: 30.",
              summary: "Журнал прочитан не полностью — измерений: 30, с 01.01.2026 00:00 по 01.01.2026 02:25." }
        ]
    }

    function test_cutReadKeepsWhatWasRead(data) {
        var page = openLog("ZRX2")
        if (!data.whole)
            setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        if (data.silent)
            sim.noReply(0x20, 2)
        else
            sim.setLogNoMark(true)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 8000)
        compare(banner(page).text, data.said)
        compare(banner(page).kind, "error")
        window.width = 960
        window.height = 640
        var said = findChild(banner(page), "bannerText")
        tryVerify(function() { return said.width < 960 })
        verify(!said.truncated, said.text)
        verify(page.loaded)
        compare(page.rows.length, data.count)
        compare(findChild(page, "logSummary").text, data.summary)
        tryCompare(findChild(page, "tempChart"), "hasData", true)
        compare(ScreenCheck.texts(findChild(page, "tabs").itemAt(1)).join(""), "Таблица (" + data.count + ")")
        if (data.whole) {
            compare(findChild(page, "fromField").text, "01.01.2026 00:00")
            compare(findChild(page, "toField").text, "01.01.2026 02:25")
            // What a download of the whole log would read is still offered.
            compare(page.shortcut, "")
        }
    }

    // The sensor's settings not read when the page opens: "Повторить" stands beside the message.
    function test_failedFirstReadOffersRetry() {
        // The sensor page reads the network id once; the log page's read is the second.
        sim.noReply(0x0D, 1, 1)
        sim.plugSensor("ZRX2")
        writeLog()
        window = createTemporaryObject(Qt.createComponent("qrc:/mainLite.qml"), tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        tryCompare(stack.currentItem, "answered", true)
        findChild(stack.currentItem, "deviceWatch").interval = 600000
        mouseClick(findChild(stack.currentItem, "logButton"))
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        findChild(page, "deviceWatch").interval = 600000
        tryCompare(banner(page), "text", "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.", 3000)
        verify(!findChild(page, "downloadButton").enabled)
        var retry = findChild(page, "retryButton")
        verify(retry.visible && retry.width > 0)
        var p = retry.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.x + retry.width <= window.width, "Повторить lies outside the window")
        compare(ScreenCheck.texts(retry), ["Повторить"])
        mouseClick(retry)
        compare(banner(page).text, "Выберите период или «Весь журнал» — все измерения, которые хранит датчик, — и нажмите «Загрузить журнал».")
        verify(!retry.visible)
        verify(findChild(page, "downloadButton").enabled)
        compare(findChild(page, "uidValue").value, "00A1B2C3")
    }

    // A whole log whose ring is full (its period's ends meet) is read whole.
    function test_fullLogIsReadWhole() {
        var page = openLog("ZRX2", true)
        // 80 records in the simulated sensor's 64 slots.
        var records = []
        for (var i = 0; i < 80; ++i)
            records.push({ time: t0 + i * 300, temp: 5, hum: 50, pres: 99 })
        sim.writeLog(records)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "Журнал прочитан, измерений за период: 64.")
        compare(findChild(page, "logSummary").text,
                "Весь журнал датчика — измерений: 64, с 01.01.2026 01:20 по 01.01.2026 06:35.")
    }

    // After a log is read, the page stays that log's: another device plugged in is named,
    // and no log is read from it.
    function test_logStaysThatOfItsSensor_data() {
        return [
            { tag: "another sensor of the line", bridge: false, plugged: "ZRX2, UID 00BBBB01" },
            { tag: "a bridge", bridge: true, plugged: "BRIDGE" }
        ]
    }

    function test_logStaysThatOfItsSensor(data) {
        var page = downloaded()
        compare(page.rows.length, 30)
        findChild(page, "deviceWatch").interval = 50
        var text = findChild(banner(page), "bannerText")
        var header = ["sensorValue", "uidValue", "limitsValue"].map(function(n) { return findChild(page, n).value })
        sim.unplug()
        tryCompare(text, "text", "Устройство отключено. Подключите его снова, чтобы продолжить.", 3000)
        if (data.bridge) {
            sim.plugBridge()
        } else {
            sim.plugSensor("ZRX2")
            sim.setSensorIdentity("00BBBB01", "Other")
        }
        tryCompare(text, "text", "Подключено другое устройство: " + data.plugged
                   + ". Показан журнал датчика Sens01 (UID 00A1B2C3).", 3000)
        verify(!text.truncated, text.text)
        compare(["sensorValue", "uidValue", "limitsValue"].map(function(n) { return findChild(page, n).value }), header)
        // The series is still filtered by the log's sensor.
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 01:00")
        findChild(page, "toField").field.editingFinished()
        compare(page.rows.length, 13)
        compare(page.excursions.length, 1)

        var blocks = sim.requestCount(0x20)
        var button = findChild(page, "downloadButton")
        if (button.enabled)
            mouseClick(button)
        else
            page.download()
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "Подключено другое устройство: " + data.plugged
                + ". Журнал читается только из датчика Sens01 (UID 00A1B2C3).")
        // Said whole in the smallest window.
        window.width = 960
        window.height = 640
        tryVerify(function() { return text.width < 960 })
        verify(!text.truncated, text.text)
        compare(sim.requestCount(0x21), 1)
        compare(sim.requestCount(0x20), blocks)
        compare(page.rows.length, 13)

        // The file a report is saved in is still named after the log's sensor.
        mouseClick(findChild(page, "pdfButton"))
        var shown = {}
        tryVerify(function() { shown = sim.fileDialog(); return shown.name !== undefined }, 3000, "no file dialog is shown")
        compare(shown.name, "Sens01 01.01.2026.pdf")
    }

    // A sensor of the same line with another UID, put in the shown one's place, is noticed on the
    // next device check in every state of the page and said, never taken silently: with no log on
    // screen the page takes that sensor; a log on screen stays with the sensor it was read from.
    function test_anotherUidIsNoticed_data() {
        var taken = "Подключено другое устройство: ZRX2, UID 00BBBB01. Показаны его настройки; журнал будет прочитан из него."
        var kept = "Подключено другое устройство: ZRX2, UID 00BBBB01. Показан журнал датчика Sens01 (UID 00A1B2C3)."
        return [
            { tag: "no log loaded", loaded: false, swap: "idle", said: taken, uid: "00BBBB01", sensor: "ZRX2  \u00b7  Other" },
            { tag: "a log loaded", loaded: true, swap: "idle", said: kept, uid: "00A1B2C3", sensor: "ZRX2  \u00b7  Sens01" },
            { tag: "swapped at a download's start, no log loaded", loaded: false, swap: "start", said: taken,
              uid: "00BBBB01", sensor: "ZRX2  \u00b7  Sens01" },
            { tag: "swapped at a second download's start", loaded: true, swap: "start",
              said: "Подключено другое устройство: ZRX2, UID 00BBBB01. Журнал читается только из датчика Sens01 (UID 00A1B2C3).",
              uid: "00A1B2C3", sensor: "ZRX2  \u00b7  Sens01" },
            { tag: "swapped during a download, no log loaded", loaded: false, swap: "midway", said: taken,
              uid: "00BBBB01", sensor: "ZRX2  \u00b7  Sens01" },
            { tag: "swapped during a second download", loaded: true, swap: "midway", said: kept,
              uid: "00A1B2C3", sensor: "ZRX2  \u00b7  Sens01" },
            { tag: "swapped after a download", loaded: true, swap: "after", said: kept,
              uid: "00A1B2C3", sensor: "ZRX2  \u00b7  Sens01" }
        ]
    }

    function test_anotherUidIsNoticed(data) {
        var page = data.loaded ? downloaded() : openLog("ZRX2")
        compare(page.loaded, data.loaded)
        var watch = findChild(page, "deviceWatch")
        watch.interval = 50
        var text = findChild(banner(page), "bannerText")
        var drawn = function(name) { return findChild(findChild(page, name), "value").text }
        compare(drawn("uidValue"), "00A1B2C3")
        var button = findChild(page, "downloadButton")
        if (data.swap === "idle") {
            sim.plugSensorWithUid("ZRX2", "00BBBB01")
            sim.setSensorIdentity("00BBBB01", "Other")
        } else {
            // "start": right after the page's own check of the device, before the log job's.
            if (data.swap !== "after")
                sim.swapAfter(data.swap === "start" ? 0x01 : 0x20, "ZRX2", "00BBBB01")
            mouseClick(button)
            tryCompare(page, "downloading", false, 5000)
            if (data.swap === "after") {
                compare(banner(page).text, "Журнал прочитан, измерений за период: 30.")
                sim.plugSensorWithUid("ZRX2", "00BBBB01")
            }
        }
        tryCompare(text, "text", data.said, 3000)
        compare(banner(page).kind, "error")
        compare(drawn("uidValue"), data.uid)
        compare(drawn("sensorValue"), data.sensor)
        // Said once: the next checks find the same device and leave the words alone.
        var checks = sim.requestCount(0x02)
        tryVerify(function() { return sim.requestCount(0x02) >= checks + 3 }, 3000)
        compare(text.text, data.said)
        compare(drawn("uidValue"), data.uid)
        // Said whole in the smallest window.
        window.width = 960
        window.height = 640
        tryVerify(function() { return text.width < 960 })
        verify(text.visible && !text.truncated, text.text)
        var p = text.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.x + text.width <= window.width)

        if (data.loaded) {
            // The log read stays, and nothing is read from the other sensor.
            compare(page.rows.length, 30)
            verify(!button.enabled)
            // Its own sensor back is said to be back.
            sim.plugSensor("ZRX2")
            tryCompare(text, "text", "Устройство снова подключено.", 3000)
            verify(button.enabled)
            compare(drawn("uidValue"), "00A1B2C3")
            compare(page.rows.length, 30)
        } else {
            // The log is read from the sensor now shown.
            verify(button.enabled)
            var sizes = sim.requestCount(0x21)
            mouseClick(button)
            tryCompare(page, "downloading", false, 5000)
            compare(sim.requestCount(0x21), sizes + 1)
            compare(sim.state().uid, "00BBBB01")
            compare(text.text, "За выбранный период в журнале нет измерений.")
        }
    }

    // The shown sensor is plugged but its blocks carry another UID: nothing of them is kept, and
    // the page says that the sensor answered with another's records, not that another is plugged.
    function test_blocksOfAnotherSensorAreRefused() {
        var page = downloaded()
        compare(page.rows.length, 30)
        sim.patchReply(0x20, { "1": 0x11, "2": 0x11, "3": 0x11, "4": 0x11 })
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(banner(page).text, "Датчик Sens01 (UID 00A1B2C3) ответил записями журнала другого датчика. Журнал не прочитан.")
        compare(banner(page).kind, "error")
        window.width = 960
        window.height = 640
        var said = findChild(banner(page), "bannerText")
        tryVerify(function() { return said.width < 960 })
        verify(!said.truncated, said.text)
        // What the earlier read showed stays, with its sensor.
        compare(findChild(page, "uidValue").value, "00A1B2C3")
        compare(page.rows.length, 30)
    }

    // A date no device log can hold is refused with words, and what is shown stays consistent.
    function test_yearOutsideTheLogIsRefused() {
        var page = downloaded()
        var summary = findChild(page, "logSummary")
        var before = summary.text
        setPeriod(page, "01.01.0260 00:00", "01.01.2026 03:00")
        findChild(page, "toField").field.editingFinished()
        var said = "Такой даты нет в журнале устройства: укажите период с 01.01.1970 00:00 по 07.02.2106 06:28."
        compare(banner(page).text, said)
        window.width = 960
        window.height = 640
        var shown = findChild(banner(page), "bannerText")
        tryVerify(function() { return shown.width < 960 })
        verify(!shown.truncated, shown.text)
        compare(summary.text, before)
        compare(ScreenCheck.texts(findChild(page, "tabs").itemAt(1)).join(""), "Таблица (30)")
        compare(ScreenCheck.texts(findChild(page, "tabs").itemAt(2)).join(""), "Выходы за пределы (1)")
        mouseClick(findChild(page, "downloadButton"))
        verify(!page.downloading)
        compare(banner(page).text, said)
        compare(sim.requestCount(0x21), 1)
    }

    // The simulated sensor's UID, 00A1B2C3, as a number; and another sensor's.
    readonly property double uid: 10597059
    readonly property double otherUid: 13952502

    function test_excursionComment() {
        var page = openLog("ZRX2")
        // Another sensor left its limits at the same time and has its comment.
        verify(report.saveReportComment(t0 + 3000, otherUid, "Другой датчик"))
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        findChild(page, "tabs").currentIndex = 2
        var list = findChild(page, "excursions")
        tryCompare(list, "visible", true)
        compare(page.excursions[0].id, t0 + 3000)
        compare(page.excursions[0].sensor, uid)
        compare(page.excursions[0].commented, false)
        var button = findChild(list, "commentButton0")
        verify(button)
        mouseClick(button)
        var dialog = findChild(page, "commentDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "")
        dialog.text = "Дверь камеры была открыта"
        mouseClick(findChild(dialog, "commentSave"))
        compare(banner(page).text, "Комментарий сохранён.")
        compare(report.getReportComment(page.excursions[0].id, uid), "Дверь камеры была открыта")
        compare(report.getReportComment(page.excursions[0].id, otherUid), "Другой датчик")
        compare(page.excursions[0].commented, true)
        tryCompare(dialog, "visible", false)

        // Read back when the dialog opens again.
        mouseClick(button)
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Дверь камеры была открыта")
        dialog.reject()
    }

    // Comments that cannot be read are said with the reason: the excursions are not drawn as uncommented,
    // nor counted as none; read again, they are listed with their comments.
    function test_unreadCommentsAreSaidNotShownAsNone_data() {
        return [ { tag: "at the download", before: true }, { tag: "when the list is shown", before: false } ]
    }

    function test_unreadCommentsAreSaidNotShownAsNone(data) {
        var page = openLog("ZRX2")
        verify(report.saveReportComment(t0 + 3000, uid, "Дверь камеры была открыта", "T"))
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        var hide = function() { verify(settingsFixture.exec("ALTER TABLE S_COMMENTS_SENS_OUT RENAME TO HIDDEN_COMMENTS")) }
        var tabs = findChild(page, "tabs")
        var list = findChild(page, "excursions")
        var said = "Выходы за пределы не показаны: не удалось прочитать комментарии к выходам за пределы: "
                + "no such table: S_COMMENTS_SENS_OUT"
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        try {
            // Downloaded again with the list in sight, the failure is said after the download's outcome.
            if (data.before) {
                tabs.currentIndex = 2
                hide()
                mouseClick(findChild(page, "downloadButton"))
                tryCompare(page, "downloading", false, 5000)
            } else {
                hide()
            }
            tabs.currentIndex = 2
            tryCompare(list, "visible", true)
            compare(banner(page).kind, "error")
            var shown = ScreenCheck.texts(banner(page)).join("")
            verify(shown.indexOf(said) >= 0, shown)
            var drawn = ScreenCheck.texts(list)
            compare(drawn.filter(function(t) { return /Температура|нет|есть/.test(t) }), [])
            verify(ScreenCheck.texts(tabs).indexOf("Выходы за пределы (0)") < 0, ScreenCheck.texts(tabs).join(" | "))
        } finally {
            verify(settingsFixture.exec("ALTER TABLE HIDDEN_COMMENTS RENAME TO S_COMMENTS_SENS_OUT"))
        }
        tabs.currentIndex = 1
        tabs.currentIndex = 2
        tryVerify(function() { return ScreenCheck.texts(list).indexOf("есть") >= 0 }, 3000, ScreenCheck.texts(list).join(" | "))
        verify(ScreenCheck.texts(tabs).indexOf("Выходы за пределы (1)") >= 0, ScreenCheck.texts(tabs).join(" | "))
        verify(ScreenCheck.texts(banner(page)).join("").indexOf(said) < 0)
    }

    // A comment that cannot be read is said with the reason; its dialog is not opened blank to be written over.
    function test_unreadCommentIsNotOfferedBlank() {
        var page = openLog("ZRX2")
        verify(report.saveReportComment(t0 + 3000, uid, "Дверь камеры была открыта", "T"))
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        findChild(page, "tabs").currentIndex = 2
        var list = findChild(page, "excursions")
        tryCompare(list, "visible", true)
        var button = findChild(list, "commentButton0")
        var dialog = findChild(page, "commentDialog")
        verify(settingsFixture.exec("ALTER TABLE S_COMMENTS_SENS_OUT RENAME TO HIDDEN_COMMENTS"))
        try {
            mouseClick(button)
        } finally {
            verify(settingsFixture.exec("ALTER TABLE HIDDEN_COMMENTS RENAME TO S_COMMENTS_SENS_OUT"))
        }
        compare(banner(page).text, "Не удалось прочитать комментарий к выходу за пределы из базы данных: "
                + "no such table: S_COMMENTS_SENS_OUT.")
        wait(50)
        verify(!dialog.visible)
        mouseClick(button)
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Дверь камеры была открыта")
        // Read now, the failure is said no more.
        compare(banner(page).text, "")
        dialog.reject()
    }

    // A comment that cannot be stored stays in its dialog, with why, to be saved again.
    function test_failedExcursionCommentKeepsTheDialog() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        findChild(page, "tabs").currentIndex = 2
        var list = findChild(page, "excursions")
        tryCompare(list, "visible", true)
        mouseClick(findChild(list, "commentButton0"))
        var dialog = findChild(page, "commentDialog")
        tryCompare(dialog, "opened", true)
        dialog.text = "Дверь камеры была открыта"
        for (var i = 0; i < 2; ++i)
            verify(settingsFixture.exec("CREATE TRIGGER refuse_comment" + i + (i ? " BEFORE UPDATE" : " BEFORE INSERT")
                                        + " ON S_COMMENTS_SENS_OUT BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
        mouseClick(findChild(dialog, "commentSave"))
        verify(settingsFixture.exec("DROP TRIGGER refuse_comment0"))
        verify(settingsFixture.exec("DROP TRIGGER refuse_comment1"))
        verify(dialog.opened)
        compare(dialog.text, "Дверь камеры была открыта")
        compare(findChild(dialog, "commentError").text, "Не удалось сохранить комментарий.")
        mouseClick(findChild(dialog, "commentSave"))
        tryCompare(dialog, "opened", false)
        compare(report.getReportComment(page.excursions[0].id, uid, page.excursions[0].param), "Дверь камеры была открыта")
    }

    function downloaded() {
        var page = openLog("ZRX2")
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        return page
    }

    function test_reportFiles_data() {
        return [
            { tag: "xlsx", kind: "xlsx", file: "журнал \"1\"", written: "журнал \"1\".xlsx" },
            { tag: "pdf", kind: "pdf", file: "отчёт.pdf", written: "отчёт.pdf" },
        ]
    }

    function test_reportFiles(data) {
        var page = openLog("ZRX2")
        var xlsx = findChild(page, "xlsxButton")
        var pdf = findChild(page, "pdfButton")
        verify(!xlsx.enabled && !pdf.enabled) // nothing read yet
        setPeriod(page, "01.01.2026 00:00", "01.01.2026 03:00")
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        verify(xlsx.enabled && pdf.enabled)

        var folder = sim.makeShare({})
        page.saveReport(data.kind, "file://" + folder + "/" + data.file)
        // Written on the service's thread: the page stays live and shows that it waits.
        verify(findChild(page, "reportBusy").running)
        verify(!xlsx.enabled && !pdf.enabled)
        compare(banner(page).text, "Отчёт сохраняется…")
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        verify(xlsx.enabled && pdf.enabled)
        compare(banner(page).kind, "ok")
        var opened = sim.opened()
        compare(opened.length, 1)
        compare(opened[0].path, folder + "/" + data.written)
        verify(opened[0].size > 0, "the file was complete when it was opened")
        compare(banner(page).text, "Отчёт сохранён: " + opened[0].path)
    }

    // A chart picture that cannot be saved is not printed, and the saved PDF says which chart it lacks.
    function test_chartPictureNotSavedIsSaidWithThePdf() {
        var page = downloaded()
        var picture = sim.documentsFolder() + "/hum.png"
        verify(sim.blockFile(picture, true))
        var folder = sim.makeShare({})
        page.saveReport("pdf", "file://" + folder + "/журнал")
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        compare(banner(page).kind, "error")
        var saved = "Отчёт сохранён: " + folder + "/журнал.pdf"
        compare(banner(page).text.indexOf(saved), 0)
        verify(banner(page).text.indexOf(" Без графиков: Влажность — не удалось сохранить изображение " + picture + ": ")
               === saved.length, banner(page).text)
        compare(sim.opened().length, 1)
    }

    // The log's PDF is headed with the organisation and signed by the responsible person of the settings.
    function test_pdfNamesTheOrganisation() {
        var page = downloaded()
        verify(sysSettings.setCompanyData("ООО «Север»", "г. Минск, ул. Лесная, 1"))
        verify(sysSettings.setMainUser("Главный технолог"))
        var folder = sim.makeShare({})
        page.saveReport("pdf", "file://" + folder + "/журнал")
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        verify(sysSettings.setCompanyData("", ""))
        verify(sysSettings.setMainUser(""))
        compare(banner(page).kind, "ok")
        var text = roomsFixture.pdfText(folder + "/журнал.pdf").replace(/\s+/g, " ")
        verify(text.indexOf("Организация: ООО «Север»") >= 0, text)
        verify(text.indexOf("Адрес помещения хранения: г. Минск, ул. Лесная, 1") >= 0, text)
        verify(text.indexOf("Ответственное лицо: Главный технолог") >= 0, text)
    }

    // A heading that could not be read is not printed blank: the PDF is refused with what and why.
    function test_pdfOfAnUnreadOrganisationIsRefused() {
        var page = downloaded()
        var folder = sim.makeShare({})
        verify(settingsFixture.exec("ALTER TABLE S_ORGANIZATION RENAME TO HIDDEN_S_ORGANIZATION"))
        try {
            page.saveReport("pdf", "file://" + folder + "/журнал")
        } finally {
            verify(settingsFixture.exec("ALTER TABLE HIDDEN_S_ORGANIZATION RENAME TO S_ORGANIZATION"))
        }
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        compare(banner(page).kind, "error")
        compare(banner(page).text, "Не удалось сохранить отчёт. Не удалось прочитать данные организации из базы данных: "
                + "no such table: S_ORGANIZATION.")
        compare(sim.opened(), [])
    }

    // The PDF reports the period the screen shows: its table's points, its statistics and
    // the excursions it lists (under way at some time of the period, with their real times).
    function test_pdfAgreesWithTheScreen() {
        var records = []
        for (var i = 0; i < 36; ++i) {
            var temp = (i <= 2 || (i >= 10 && i <= 12) || i === 20) ? 9 + i / 10 : 5 + i / 100
            records.push({ time: t0 + i * 300, temp: temp, hum: i === 25 ? 80 : 50, pres: 99 })
        }
        // Out half a minute after the period ends: neither listed on the screen nor in the PDF.
        records.push({ time: t0 + 29 * 300 + 30, temp: 9.9, hum: 50, pres: 99 })
        var page = openLog("ZRX2", true)
        sim.writeLog(records)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(page.rows.length, 37)
        setPeriod(page, "01.01.2026 00:55", "01.01.2026 02:25")
        findChild(page, "toField").field.editingFinished()
        compare(page.rows.length, 19)
        var shown = { "T": [], "H": [] }
        page.excursions.forEach(function(e) { shown[e.param].push(e.exit) })
        compare(shown.T, ["01.01.2026 00:50", "01.01.2026 01:40"])
        compare(shown.H, ["01.01.2026 02:05"])

        var folder = sim.makeShare({})
        page.saveReport("pdf", "file://" + folder + "/период")
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        compare(banner(page).kind, "ok")
        var text = roomsFixture.pdfText(folder + "/период.pdf").replace(/\s+/g, " ")
        verify(text.indexOf("Период хранения: 01.01.2026 00:55 ... 01.01.2026 02:25") >= 0, text)
        verify(text.indexOf("Количество выходов температуры за пределы: " + shown.T.length) >= 0, text)
        verify(text.indexOf("Количество выходов влажности за пределы: " + shown.H.length) >= 0, text)
        shown.T.concat(shown.H).forEach(function(exit) { verify(text.indexOf(exit + ":00") >= 0, exit + " in " + text) })
        // Nothing out before the period's first excursion or after its end.
        verify(text.indexOf("01.01.2026 00:00:00") < 0, text)
        verify(text.indexOf("02:25:30") < 0, text)

        // The sensor's figures are those of the points on the screen.
        var temps = page.rows.map(function(r) { return r.temp })
        var sum = 0, kinetic = 0
        temps.forEach(function(t) { sum += t; kinetic += Math.exp(-10000 / (t + 273.15)) })
        var figures = [Math.min.apply(null, temps), Math.max.apply(null, temps), sum / temps.length]
                .map(function(v) { return v.toFixed(2) }).join(" ")
        verify(text.indexOf("Sens01 " + figures) >= 0, figures + " in " + text)
        var mkt = (10000 / -Math.log(kinetic / temps.length) - 273.15).toFixed(2)
        verify(text.indexOf("01.01.2026 00:50:00 01.01.2026 01:05:00 00:15:00 " + mkt) >= 0, mkt + " in " + text)
    }

    // A report is of a period the fields hold: a bad one is said, and no file is asked for.
    function test_reportOfABadPeriodIsRefused() {
        var page = downloaded()
        setPeriod(page, "01.01.2026 03:00", "01.01.2026 00:00")
        mouseClick(findChild(page, "pdfButton"))
        compare(banner(page).text, "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
        compare(sim.fileDialog().name, undefined)
        var folder = sim.makeShare({})
        page.saveReport("pdf", "file://" + folder + "/плохой")
        verify(!findChild(page, "reportBusy").running)
        compare(sim.opened(), [])
    }

    // The save dialog opens in the user's Documents folder with a name made of the
    // sensor's name and the period's day, with the report's extension.
    function test_saveDialogSuggestsAName_data() {
        return [
            { tag: "xlsx", button: "xlsxButton", name: "Sens01 01.01.2026.xlsx" },
            { tag: "pdf", button: "pdfButton", name: "Sens01 01.01.2026.pdf" }
        ]
    }

    function test_saveDialogSuggestsAName(data) {
        var page = downloaded()
        mouseClick(findChild(page, data.button))
        var shown = {}
        tryVerify(function() { shown = sim.fileDialog(); return shown.name !== undefined }, 3000, "no file dialog is shown")
        compare(shown.folder, sim.documentsFolder())
        compare(shown.name, data.name)
    }

    function test_reportIntoAFolderThatCannotBeMade() {
        var page = downloaded()
        var folder = sim.makeShare({ "plain-file": "x" })
        page.saveReport("pdf", "file://" + folder + "/plain-file/report")
        tryCompare(findChild(page, "reportBusy"), "running", false, 20000)
        compare(banner(page).kind, "error")
        verify(banner(page).text.indexOf("Не удалось сохранить отчёт") === 0, banner(page).text)
        compare(sim.opened(), [])
    }
}
