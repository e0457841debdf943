import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "../qml/screencheck.js" as ScreenCheck

// Every read of a device screen against a silence at each of its commands, checked on what the
// window draws: what stays shown, what is said and what is offered.
TestCase {
    id: tc
    name: "DeviceReads"
    when: windowShown

    property var window: null
    // 01.01.2026 00:00 UTC; the tests run in UTC.
    readonly property double t0: 1767225600

    function init() {
        sim.reset()
        sim.clearWarnings()
        // Nothing listens there: no update server unless a test starts one.
        iniASettings.setRemoteUrl("127.0.0.1:1")
        iniASettings.setFirmwareCut("0BD20001", -1)
    }

    function cleanup() {
        window = null
        compare(sim.warnings(), [])
    }

    // The screen of the device plugged ("BRIDGE" or a sensor model), once it has read the device whole.
    function openDevice(type) {
        if (type === "BRIDGE")
            sim.plugBridge()
        else
            sim.plugSensor(type)
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryCompare(page, "answered", true)
        return page
    }

    // The bridge's screen with firmware 5.3 on offer from an update server.
    function serveFirmware() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp({ "version.txt": "5.3", "update.bin": "CORVANE-BRIDGE-FIRMWARE" }, [])
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
        var page = openDevice("BRIDGE")
        tryCompare(field(page, "serverVersionValue"), "value", "5.3", 5000)
        return page
    }

    // The log screen of a ZRX2 holding 30 records five minutes apart, its log read for three hours.
    function downloaded() {
        sim.plugSensor("ZRX2")
        var records = []
        for (var i = 0; i < 30; ++i)
            records.push({ time: t0 + i * 300, temp: i >= 10 && i <= 12 ? 9.5 : 5.25, hum: 50, pres: 99 })
        sim.writeLog(records)
        window = createTemporaryObject(Qt.createComponent("qrc:/mainLite.qml"), tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        tryCompare(stack.currentItem, "answered", true)
        mouseClick(findChild(stack.currentItem, "logButton"))
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryCompare(page, "answered", true)
        findChild(page, "fromField").text = "01.01.2026 00:00"
        findChild(page, "toField").text = "01.01.2026 03:00"
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        return page
    }

    function field(page, name) {
        return findChild(page, name)
    }

    function banner(page) {
        return findChild(page, "banner")
    }

    function markShown(item) {
        var mark = findChild(item, "unsavedMark")
        verify(mark !== null, "no mark on " + item.objectName)
        return mark.visible && mark.width > 0
    }

    // The commands of a read asked for: the page's check, then the read of the sensor.
    readonly property var sensorReadCommands: ["01.00", "01.00", "02", "05", "0D", "0B"]

    function test_sensorReadCommandsAreThoseOfTheTable() {
        var page = openDevice("ZRX2")
        field(page, "deviceWatch").interval = 600000
        sim.clearRequests()
        mouseClick(field(page, "rereadButton"))
        compare(sim.commands(), sensorReadCommands)
    }

    // The commands of a whole ZRX2 save, before the page reads the sensor back.
    readonly property var sensorSaveCommands: ["01.00", "02", "04", "0B", "0C", "0E", "06", "10"]

    // A read asked for against a silence at each of its commands: the page says so, offers
    // "Повторить" (or finds the sensor again when it was not told what is plugged) and no save
    // or clock until a whole read.

    function test_everySensorReadCommandAgainstASilence_data() {
        var rows = []
        for (var i = 0; i < sensorReadCommands.length; ++i) {
            rows.push({ tag: "#" + i + " " + sensorReadCommands[i], at: i })
            rows.push({ tag: "#" + i + " " + sensorReadCommands[i] + " after a save", at: i, afterSave: true })
        }
        return rows
    }

    function test_everySensorReadCommandAgainstASilence(data) {
        var page = openDevice("ZRX2")
        var watch = field(page, "deviceWatch")
        watch.interval = 600000
        sim.clearRequests()
        var skip = data.afterSave ? sensorSaveCommands.length : 0
        sim.noReplyAt(skip + data.at)
        if (data.afterSave) {
            field(page, "nameField").text = "Цех-1"
            mouseClick(field(page, "saveButton"))
            compare(sim.commands().slice(0, skip), sensorSaveCommands)
            compare(sim.state().name, "Цех-1")
        } else {
            mouseClick(field(page, "rereadButton"))
        }
        compare(sim.commands()[skip + data.at], sensorReadCommands[data.at])
        var bannerItem = findChild(page, "banner")
        var retry = field(page, "retryButton")
        verify(!field(page, "saveButton").enabled)
        verify(!field(page, "syncButton").enabled)
        verify(!field(page, "logButton").enabled)
        // A save that went through is told beside what kept it from being read back.
        var saved = data.afterSave ? "Настройки сохранены в устройстве. " : ""
        if (data.at === 0) {
            compare(ScreenCheck.texts(bannerItem), [saved + "Устройство не подключено. Подключите его к USB-порту."])
            verify(!retry.visible)
            watch.interval = 100
            tryCompare(bannerItem, "text", "Настройки прочитаны из устройства.", 3000)
        } else {
            compare(ScreenCheck.texts(bannerItem), [data.afterSave
                    ? saved + "Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить»."
                    : "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново."])
            verify(retry.visible && retry.width > 0)
            var p = retry.mapToItem(window.contentItem, 0, 0)
            verify(p.x >= 0 && p.x + retry.width <= window.width, "Повторить lies outside the window")
            compare(ScreenCheck.texts(retry), ["Повторить"])
            mouseClick(retry)
            compare(bannerItem.text, "Настройки прочитаны из устройства.")
        }
        verify(!retry.visible)
        verify(field(page, "saveButton").enabled)
        compare(field(page, "uidValue").value, "00A1B2C3")
        compare(field(page, "nameField").text, data.afterSave ? "Цех-1" : "Sens01")
        verify(!markShown(field(page, "nameField")))
    }


    // The commands of a read asked for: the page's check, then the read of the bridge.
    readonly property var bridgeReadCommands: ["01.00", "01.00", "02", "05", "0D", "11", "13", "15", "17", "19", "01.02"]

    function test_bridgeReadCommandsAreThoseOfTheTable() {
        var page = openDevice("BRIDGE")
        field(page, "deviceWatch").interval = 600000
        tryCompare(serverApi, "ftpBusy", false, 5000)
        sim.clearRequests()
        mouseClick(field(page, "rereadButton"))
        compare(sim.commands(), bridgeReadCommands)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // The commands of a whole save, before the page reads the bridge back.
    readonly property var bridgeSaveCommands: ["01.00", "02", "04", "06", "0E", "12", "14", "1A", "10"]

    // A read asked for against a silence at each of its commands: the company data a save does not
    // need is shown as unknown and named; anything else leaves no save, reset or firmware offered,
    // and "Повторить" beside the message (or the bridge found again by the next device check).

    function test_everyBridgeReadCommandAgainstASilence_data() {
        var rows = []
        for (var i = 0; i < bridgeReadCommands.length; ++i) {
            var part = bridgeReadCommands[i] === "15" ? "Организация, Телефон, УНП" : bridgeReadCommands[i] === "17" ? "Адрес" : ""
            rows.push({ tag: "#" + i + " " + bridgeReadCommands[i], at: i, part: part })
            rows.push({ tag: "#" + i + " " + bridgeReadCommands[i] + " after a save", at: i, part: part, afterSave: true })
        }
        return rows
    }

    function test_everyBridgeReadCommandAgainstASilence(data) {
        var page = serveFirmware()
        var watch = field(page, "deviceWatch")
        watch.interval = 600000
        tryCompare(serverApi, "ftpBusy", false, 5000)
        verify(field(page, "updateFwButton").enabled)
        sim.clearRequests()
        var skip = data.afterSave ? bridgeSaveCommands.length : 0
        sim.noReplyAt(skip + data.at)
        if (data.afterSave) {
            field(page, "nameField").text = "Truck7"
            mouseClick(field(page, "saveButton"))
            compare(sim.commands().slice(0, skip), bridgeSaveCommands)
            compare(sim.state().name, "Truck7")
        } else {
            mouseClick(field(page, "rereadButton"))
        }
        compare(sim.commands()[skip + data.at], bridgeReadCommands[data.at])
        var bannerItem = findChild(page, "banner")
        var retry = field(page, "retryButton")
        // A save that went through is told beside what kept it from being read back whole.
        var saved = data.afterSave ? "Настройки сохранены в устройстве. " : "Настройки прочитаны из устройства. "
        if (data.part !== "") {
            compare(ScreenCheck.texts(bannerItem), [saved + "Устройство не выдало данные организации: "
                                                    + data.part + " (показано «—»)."])
            verify(field(page, "saveButton").enabled)
            verify(!retry.visible)
            tryCompare(serverApi, "ftpBusy", false, 5000)
            return
        }
        verify(!field(page, "saveButton").enabled)
        verify(!field(page, "resetFwButton").enabled)
        verify(!field(page, "updateFwButton").enabled)
        if (data.at === 0) {
            compare(ScreenCheck.texts(bannerItem), [(data.afterSave ? saved : "")
                                                    + "Устройство не подключено. Подключите его к USB-порту."])
            verify(!retry.visible)
            watch.interval = 100
            tryCompare(bannerItem, "text", "Настройки прочитаны из устройства.", 3000)
        } else {
            compare(ScreenCheck.texts(bannerItem), [data.afterSave
                    ? saved + "Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить»."
                    : "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново."])
            verify(retry.visible && retry.width > 0)
            compare(ScreenCheck.texts(retry), ["Повторить"])
            mouseClick(retry)
            compare(bannerItem.text, "Настройки прочитаны из устройства.")
        }
        verify(!retry.visible)
        verify(field(page, "saveButton").enabled)
        compare(field(page, "nameField").text, data.afterSave ? "Truck7" : "Bridge")
        verify(!findChild(field(page, "nameField"), "unsavedMark").visible)
        tryCompare(field(page, "updateFwButton"), "enabled", true, 5000)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }


    // The commands of a download after the first, in their order: the page's check, the job's
    // check and its read of the sensor's settings, then the log itself.
    readonly property var downloadCommands: ["01.00", "01.00", "01.00", "02", "05", "0D", "0B", "21", "1F", "20"]

    function test_downloadCommandsAreThoseOfTheTable() {
        var page = downloaded()
        sim.clearRequests()
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(sim.commands().slice(0, downloadCommands.length), downloadCommands)
    }

    // A download against a silence at each of its commands: a log read before stays on screen
    // (table, summary, report buttons) unless records of the new read came; the page never
    // calls the silence another device, and it offers the download again.
    function test_everyDownloadCommandAgainstASilence_data() {
        var silent = "Устройство перестало отвечать во время чтения журнала. "
        var kept = silent + "Показан журнал, прочитанный ранее."
        var rows = [
            { tag: "#0 01.00 the page's check", at: 0, said: "Устройство не подключено. Подключите его к USB-порту.",
              count: 30, back: true },
            { tag: "#1 01.00 the job's check", at: 1, said: "Чтение журнала прервано: связь с устройством потеряна.", count: 30 }
        ]
        for (var i = 2; i < downloadCommands.length; ++i)
            rows.push({ tag: "#" + i + " " + downloadCommands[i], at: i, said: kept, count: 30 })
        rows.push({ tag: "#10 20 a later block", at: 10, said: silent + "Показано прочитанное — измерений: 5.", count: 5 })
        return rows
    }

    function test_everyDownloadCommandAgainstASilence(data) {
        var page = downloaded()
        var watch = findChild(page, "deviceWatch")
        watch.interval = 600000
        var summary = "Прочитано за период — измерений: 30, с 01.01.2026 00:00 по 01.01.2026 02:25."
        compare(findChild(page, "logSummary").text, summary)
        sim.clearRequests()
        sim.noReplyAt(data.at)
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        compare(sim.commands()[data.at], downloadCommands[data.at] || "20")
        compare(ScreenCheck.texts(banner(page)), [data.said])
        compare(ScreenCheck.texts(findChild(page, "tabs").itemAt(1)).join(""), "Таблица (" + data.count + ")")
        if (data.count === 30)
            compare(ScreenCheck.texts(findChild(page, "logSummary")), [summary])
        verify(findChild(page, "xlsxButton").enabled)
        verify(findChild(page, "pdfButton").enabled)
        if (data.back) {
            // Not told what is plugged, the page finds the sensor on its next check.
            verify(!findChild(page, "downloadButton").enabled)
            watch.interval = 50
            tryCompare(banner(page), "text", "Устройство снова подключено.", 3000)
        }
        verify(findChild(page, "downloadButton").enabled)
        verify(!findChild(page, "retryButton").visible)
    }
}
