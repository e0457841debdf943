import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The bridge settings screen reads and writes the simulated bridge.
TestCase {
    id: tc
    name: "BridgeScreen"
    when: windowShown

    property var window: null

    // Chunks of 60 bytes, as the bridge keeps them.
    readonly property string image: "CORVANE-BRIDGE-FIRMWARE-5.3-".repeat(5).substring(0, 120)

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

    function openBridge(size, version) {
        sim.plugBridge()
        if (version)
            sim.setVersion(version)
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc, size || {})
        if (size) {
            tryCompare(window, "width", size.width)
            tryCompare(window, "height", size.height)
        }
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_USB_BRIDGE")
        tryCompare(page, "answered", true)
        return page
    }

    function field(page, name) {
        return findChild(page, name)
    }

    function banner(page) {
        return findChild(page, "banner").text
    }

    function test_showsTheBridgesSettings() {
        var page = openBridge()
        compare(field(page, "versionValue").value, "BR fw 1.7")
        compare(field(page, "uidValue").value, "0BD20001")
        compare(field(page, "batteryValue").value, "3.00 В")
        compare(field(page, "nameField").text, "Bridge")
        compare(field(page, "regionBox").currentText, "РБ")
        compare(field(page, "channelBox").currentText, "1")
        compare(field(page, "powerBox").currentText, "средняя")
        compare(field(page, "ssidField").text, "0000BEEF")
        compare(field(page, "apnField").text, "internet.example")
        compare(field(page, "userField").text, "gprs")
        compare(field(page, "pwdField").text, "secret")
        compare(field(page, "serverField").text, "collector.example:5050")
        compare(field(page, "ussdBalField").text, "*100#")
        compare(field(page, "ussdNumField").text, "*111#")
        compare(field(page, "companyName").value, "Velmora")
        compare(field(page, "companyPhone").value, "+375170000000")
        compare(field(page, "companyUnp").value, "190000001")
        compare(field(page, "companyAddr").value, "Minsk, Main st. 1")
        compare(banner(page), "Настройки прочитаны из устройства.")
    }

    function test_saveWritesTheBridge() {
        var page = openBridge()
        field(page, "nameField").text = "Truck7"
        field(page, "regionBox").select("РБ")
        field(page, "channelBox").select("3")
        field(page, "powerBox").select("низкая")
        field(page, "ssidField").text = "00C0FFEE"
        field(page, "apnField").text = "m2m.example"
        field(page, "userField").text = "fleet"
        field(page, "pwdField").text = "pa55"
        field(page, "serverField").text = "10.0.0.7:6000"
        field(page, "ussdBalField").text = "*102#"
        field(page, "ussdNumField").text = "*147#"
        mouseClick(field(page, "saveButton"))

        compare(banner(page), "Настройки сохранены в устройстве.")
        var s = sim.state()
        compare(s.name, "Truck7")
        compare(s.frequency, 869100000)
        compare(s.radioCode, "B3")
        compare(s.radioLetter, "L")
        compare(s.ssid, "00C0FFEE")
        compare(s.apn, "m2m.example")
        compare(s.user, "fleet")
        compare(s.pwd, "pa55")
        compare(s.server, "10.0.0.7:6000")
        compare(s.ussdBal, "*102#")
        compare(s.ussdNum, "*147#")
        compare(s.flashSaves, 1)
        compare(field(page, "channelBox").currentText, "3")
    }

    function test_badInputIsRefusedBeforeTheBridge_data() {
        return [
            { tag: "APN with Cyrillic", field: "apnField", text: "интернет", message: "Точка доступа (APN): только латинские буквы, цифры и знаки, не больше 30 символов." },
            { tag: "network id empty", field: "ssidField", text: "", message: "Сеть (SSID): от 1 до 8 шестнадцатеричных цифр." }
        ]
    }

    function test_badInputIsRefusedBeforeTheBridge(data) {
        var page = openBridge()
        field(page, data.field).text = data.text
        mouseClick(field(page, "saveButton"))
        compare(banner(page), data.message)
        compare(sim.requestCount(0x04), 0)
    }

    function test_operatorCannotSave() {
        dbUpdater.check()
        verify(sysUser.createUser("Тестов", "Т", "Т", "1", 1, "oper.b", "pass1"))
        verify(sysUser.updateUserInfo("oper.b"))
        try {
            var page = openBridge()
            verify(!field(page, "saveButton").enabled)
            // The greyed-out button says why.
            var note = field(page, "noRightsNote")
            verify(note.visible && note.width > 0)
            compare(note.text, "Сохранять настройки в устройство могут менеджеры и администраторы.")
            page.save()
            compare(sim.requestCount(0x04), 0)
        } finally {
            verify(sysUser.updateUserInfo("QARNEL"))
        }
    }

    function test_rfRegionOffersThreeChannels() {
        var page = openBridge()
        field(page, "regionBox").select("РФ")
        compare(field(page, "channelBox").model, ["1", "2", "3"])
        field(page, "regionBox").select("РБ")
        compare(field(page, "channelBox").model, ["1", "2", "3", "4"])
    }

    // A refused write is read back: what the bridge lacks is named and marked.
    function test_failedWriteIsShown_data() {
        return [
            { tag: "nothing typed", apn: "internet.example",
              message: "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз." },
            { tag: "name and APN typed", apn: "m2m.example", name: "Truck7",
              message: "Записано не всё: в устройстве нет значений полей Точка доступа (APN) (поля отмечены). Остальное записано." },
            // Not told to keep what it holds, the bridge may lose the rest too.
            { tag: "name and APN typed, not kept", apn: "m2m.example", name: "Truck7", refused: [0x12, 0x10],
              message: "Записано не всё: в устройстве нет значений полей Точка доступа (APN) (поля отмечены). Остальное записано. "
                       + "Сохранение записанного устройство не подтвердило; сохраните ещё раз." },
            { tag: "every write refused", apn: "m2m.example", name: "Truck7", refused: [0x04, 0x06, 0x0E, 0x12, 0x14, 0x1A, 0x10],
              message: "Ничего из введённого не записано: в устройстве нет значений полей Имя, Точка доступа (APN) (поля отмечены)." }
        ]
    }

    function test_failedWriteIsShown(data) {
        var page = openBridge()
        if (data.name)
            field(page, "nameField").text = data.name
        field(page, "apnField").text = data.apn
        var refused = data.refused || [0x12]
        for (var i = 0; i < refused.length; ++i)
            sim.patchReply(refused[i], { "0": 0xFF })
        mouseClick(field(page, "saveButton"))
        compare(banner(page), data.message)
        compare(sim.state().apn, "internet.example")
        compare(findChild(field(page, "apnField"), "unsavedMark").visible, data.apn !== "internet.example")
        var nameWritten = refused.indexOf(0x04) < 0
        compare(findChild(field(page, "nameField"), "unsavedMark").visible, !!data.name && !nameWritten)
        if (data.name)
            compare(sim.state().name, nameWritten ? data.name : "Bridge")
    }

    // A save whose read-back fails is told by the bridge's replies, beside the failed read-back.
    function test_saveIsToldBesideAFailedReadBack_data() {
        var back = "Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить»."
        return [
            { tag: "every write answered", message: "Настройки сохранены в устройстве. " + back, apnMarked: false },
            { tag: "the APN refused", refused: 0x12, apnMarked: true,
              message: "Устройство подтвердило запись полей: Имя. Запись полей Точка доступа (APN) не подтверждена "
                       + "(поля отмечены). " + back }
        ]
    }

    function test_saveIsToldBesideAFailedReadBack(data) {
        var page = openBridge()
        field(page, "deviceWatch").interval = 600000
        field(page, "nameField").text = "Truck7"
        field(page, "apnField").text = "m2m.example"
        if (data.refused)
            sim.patchReply(data.refused, { "0": 0xFF })
        // A save reads no GPRS settings: the read-back's does not come.
        sim.noReply(0x11, 0, 1)
        mouseClick(field(page, "saveButton"))
        compare(ScreenCheck.texts(findChild(page, "banner")), [data.message])
        compare(findChild(page, "banner").kind, "error")
        compare(sim.state().name, "Truck7")
        verify(!findChild(field(page, "nameField"), "unsavedMark").visible)
        compare(findChild(field(page, "apnField"), "unsavedMark").visible, data.apnMarked)
        var retry = field(page, "retryButton")
        verify(retry.visible && retry.width > 0)
        verify(!field(page, "saveButton").enabled)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Typed for one bridge and replugged as another: the values are dropped, the page says so,
    // and the other bridge's own firmware state is shown.
    function test_editsAreNotCarriedToAnotherBridge() {
        var page = openBridge()
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Truck7"
        field(page, "apnField").text = "m2m.example"
        sim.unplug()
        tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
        iniASettings.setFirmwareCut("0BD20002", 20)
        try {
            sim.plugSensorWithUid("BRIDGE", "0BD20002")
            tryCompare(findChild(page, "banner"), "text",
                       "Подключено другое устройство: BRIDGE, UID 0BD20002. Показаны его настройки; введённые значения сброшены.")
            compare(field(page, "uidValue").value, "0BD20002")
            compare(field(page, "nameField").text, "Bridge")
            compare(field(page, "apnField").text, "internet.example")
            verify(!findChild(field(page, "apnField"), "unsavedMark").visible)
            compare(field(page, "fwStoppedNote").text, "Запись прошивки остановлена на 20%; её нужно повторить.")
            verify(field(page, "fwStoppedNote").visible)
        } finally {
            iniASettings.setFirmwareCut("0BD20002", -1)
        }
    }

    // A sensor plugged in the seconds between two device checks gets neither settings nor a reset.
    function test_writesReachOnlyTheBridgeShown() {
        var page = openBridge()
        field(page, "deviceWatch").interval = 600000
        field(page, "nameField").text = "Truck7"
        sim.plugSensorWithUid("ZRX2", "")
        mouseClick(field(page, "saveButton"))
        var other = "Подключено другое устройство: ZRX2, UID 00A1B2C3. В него ничего не записано."
        compare(banner(page), other)
        mouseClick(field(page, "resetFwButton"))
        var dialog = field(page, "resetDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        compare(banner(page), other)
        var s = sim.state()
        compare(s.type, "ZRX2")
        compare(s.uid, "00A1B2C3")
        compare(s.name, "Sens01")
        compare(s.resetFwCount, 0)
        compare(s.flashSaves, 0)
        tryCompare(dialog, "visible", false, 5000)
    }

    function test_firmwareResetAsksFirst_data() {
        return [
            { tag: "accepted", status: 0, message: "Мост принял команду сброса прошивки.", kind: "ok" },
            { tag: "refused", status: 3, message: "Мост отклонил сброс прошивки (код 3).", kind: "error" },
            // A reply that never comes reads as status 0: no acceptance.
            { tag: "silent", status: 0, silent: true, kind: "error",
              message: "Мост не ответил на команду сброса прошивки. Проверьте подключение." }
        ]
    }

    function test_firmwareResetAsksFirst(data) {
        var page = openBridge()
        sim.setResetFwStatus(data.status)
        var dialog = field(page, "resetDialog")
        mouseClick(field(page, "resetFwButton"))
        tryCompare(dialog, "opened", true)
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(sim.state().resetFwCount, 0)

        mouseClick(field(page, "resetFwButton"))
        tryCompare(dialog, "opened", true)
        if (data.silent)
            sim.noReply(0x1C)
        dialog.accept()
        compare(sim.state().resetFwCount, 1)
        compare(banner(page), data.message)
        compare(findChild(page, "banner").kind, data.kind)
    }

    function test_unpluggedBridgeIsShown() {
        var page = openBridge()
        sim.unplug()
        mouseClick(field(page, "resetFwButton"))
        var dialog = field(page, "resetDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        compare(banner(page), "Устройство не подключено. Подключите его к USB-порту.")
        verify(!field(page, "saveButton").enabled)
    }

    function test_noUpdateServerLeavesTheBridgeAlone() {
        var page = openBridge()
        tryCompare(page, "serverChecked", true)
        compare(field(page, "serverVersionValue").value, "Сервер обновлений недоступен.")
        verify(!field(page, "updateFwButton").enabled)
        compare(sim.state().fwStarts, 0)
    }

    function test_firmwareFromTheServerIsWrittenIntoTheBridge_data() {
        return [
            { tag: "written, the version read again", files: { "version.txt": "5.3\n", "update.bin": image }, faults: [],
              message: "Прошивка записана; версия моста: BR fw 1.7.", kind: "ok", written: image, sent: 3 },
            // The restart was not answered: the bridge may not run the new image, and the warning stays.
            { tag: "written, the restart not confirmed", files: { "version.txt": "5.3", "update.bin": image }, faults: [],
              unplugAtReset: true, message: "Прошивка записана, но мост не подтвердил перезапуск; запись нужно повторить.",
              kind: "error", written: image, sent: 3, cut: 100 },
            { tag: "refused by the bridge", files: { "version.txt": "5.3", "update.bin": image }, faults: [],
              fwStartError: 2, message: "Мост отклонил прошивку (код 2).", kind: "error", written: "", sent: 1 },
            { tag: "empty image", files: { "version.txt": "5.3", "update.bin": "" }, faults: [],
              message: "Файл прошивки на сервере пуст; мост не изменён.", kind: "error", written: "", sent: 0 },
            { tag: "cut by the server", files: { "version.txt": "5.3", "update.bin": image }, faults: ["cut:update.bin"],
              message: "Ошибка запроса к серверу.", kind: "error", written: "", sent: 0 }
        ]
    }

    function serveFirmware(files, faults) {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp(files, faults)
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
        var page = openBridge()
        tryCompare(field(page, "serverVersionValue"), "value", "5.3", 5000)
        return page
    }

    function test_firmwareFromTheServerIsWrittenIntoTheBridge(data) {
        var page = serveFirmware(data.files, data.faults)
        if (data.fwStartError)
            sim.setFwStartError(data.fwStartError)
        if (data.unplugAtReset)
            sim.unplugAt(0x1E, 0)
        var bannerTexts = []
        var bannerItem = findChild(page, "banner")
        var record = function() { bannerTexts.push(bannerItem.text) }
        bannerItem.textChanged.connect(record)
        var button = field(page, "updateFwButton")
        verify(button.enabled)
        mouseClick(button)
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        verify(page.busy)
        // The updates grey out in their place while the bridge is written.
        var updates = findChild(window.header, "updatesButton")
        verify(updates.visible && !updates.enabled && updates.width > 0, "the updates went during the write")
        tryCompare(page, "busy", false, 10000)
        verify(updates.enabled)
        tryCompare(bannerItem, "text", data.message, 3000)
        bannerItem.textChanged.disconnect(record)
        // The bridge read again asks the server's version again; the next test needs the client free.
        tryCompare(serverApi, "ftpBusy", false, 5000)
        compare(bannerItem.kind, data.kind)
        compare(sim.state().fwImage, data.written)
        // FW_START and the 60-byte chunks
        compare(sim.requestCount(0x1D), data.sent)
        compare(iniASettings.getFirmwareCut("0BD20001"), data.cut !== undefined ? data.cut : -1)
        // The banner counted the write as the bar did: half, then all of the image.
        if (data.written !== "") {
            verify(bannerTexts.indexOf("Запись прошивки в мост… 50%") >= 0, JSON.stringify(bannerTexts))
            verify(bannerTexts.indexOf("Запись прошивки в мост… 100%") >= 0, JSON.stringify(bannerTexts))
        }
    }

    function writeFirmware(page) {
        mouseClick(field(page, "updateFwButton"))
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        verify(page.busy)
        tryCompare(page, "busy", false, 10000)
        // Its modal layer lies over the page until it has faded.
        tryCompare(dialog, "visible", false, 5000)
    }

    // A name typed and not saved stays through the firmware write and the read after it.
    function test_typedNameOutlivesAFirmwareWrite() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image }, [])
        field(page, "nameField").text = "Truck7"
        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", "Прошивка записана; версия моста: BR fw 1.7.", 3000)
        tryCompare(serverApi, "ftpBusy", false, 5000)
        compare(field(page, "nameField").text, "Truck7")
        tryCompare(field(page, "saveButton"), "enabled", true)
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве.")
        compare(sim.state().name, "Truck7")
    }

    // A write cut off by an unplug says where it stopped and that it must be repeated, on the
    // page and on the bridge plugged again, also on a page opened anew, until a write completes.
    function test_cutFirmwareWriteIsReportedUntilAWriteCompletes() {
        // Ten chunks: the link goes at the fourth, after 30 %.
        var big = image.repeat(5)
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": big }, [])
        field(page, "deviceWatch").interval = 100
        var note = field(page, "fwStoppedNote")
        verify(!note.visible)
        sim.unplugAt(0x1D, 4)
        writeFirmware(page)
        var cut = "Запись прошивки остановлена на 30%; её нужно повторить."
        tryVerify(function() { return banner(page).indexOf(cut) > 0 }, 3000, banner(page))
        tryVerify(function() { return banner(page).indexOf("Устройство отключено.") === 0 }, 3000, banner(page))
        verify(banner(page).indexOf(cut) > 0, banner(page))
        verify(note.visible && note.text === cut)
        compare(iniASettings.getFirmwareCut("0BD20001"), 30)

        sim.plugBridge()
        tryCompare(findChild(page, "banner"), "text", cut, 3000)
        compare(findChild(page, "banner").kind, "error")
        verify(note.visible)
        tryCompare(serverApi, "ftpBusy", false, 5000)

        // Back on the scan screen, the bridge plugged again opens a new page.
        window.goHome()
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        sim.unplug()
        tryCompare(stack.currentItem, "idn", "", 3000)
        sim.plugBridge()
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        page = stack.currentItem
        tryCompare(page, "answered", true)
        tryCompare(field(page, "fwStoppedNote"), "visible", true)
        tryCompare(field(page, "serverVersionValue"), "value", "5.3", 5000)

        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", "Прошивка записана; версия моста: BR fw 1.7.", 3000)
        verify(!field(page, "fwStoppedNote").visible)
        compare(iniASettings.getFirmwareCut("0BD20001"), -1)
        tryCompare(serverApi, "ftpBusy", false, 5000)
        compare(sim.state().fwImage, big)
    }

    // A sensor swapped in after the page's last check, while the image downloads: not a chunk reaches it.
    function test_firmwareGoesOnlyToTheBridgeShown() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image }, [])
        field(page, "deviceWatch").interval = 600000
        mouseClick(field(page, "updateFwButton"))
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        sim.plugSensorWithUid("ZRX2", "")
        dialog.accept()
        tryCompare(page, "busy", false, 10000)
        tryCompare(findChild(page, "banner"), "text",
                   "Подключено другое устройство: ZRX2, UID 00A1B2C3. В него ничего не записано.", 3000)
        var s = sim.state()
        compare(s.fwStarts, 0)
        compare(s.fwImage, "")
        compare(s.resets, 0)
        compare(sim.requestCount(0x1D), 0)
        // Nothing was written into the bridge either: no cut write to repeat.
        compare(iniASettings.getFirmwareCut("0BD20001"), -1)
        tryCompare(dialog, "visible", false, 5000)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Both lines' firmware on the server, the bridge at 5.3: only the image of its own line fits it.
    function serveBothLines() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp({ "version.txt": "3.1.0", "update.bin": "OLD-LINE-IMAGE-".repeat(8),
                                     "Bridge_Version/version.txt": "5.4", "Bridge_Version/update.bin": image }, [])
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
    }

    // The firmware offered is chosen by the version the bridge told in a whole read: a read
    // without it offers nothing and asks the server for nothing.
    function test_firmwareIsChosenByTheVersionRead() {
        serveBothLines()
        sim.plugBridge()
        sim.setVersion("5.3")
        sim.noReply(0x01, 0, 1, 0x02)
        window = createTemporaryObject(Qt.createComponent("qrc:/mainLite.qml"), tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        var page = stack.currentItem
        tryCompare(findChild(page, "banner"), "text",
                   "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.", 5000)
        compare(field(page, "versionValue").value, "")
        // Neither asked of the server nor offered.
        compare(field(page, "serverVersionValue").value, "")
        verify(!field(page, "updateFwButton").enabled)
        var retry = field(page, "retryButton")
        verify(retry.visible && retry.width > 0)

        tryCompare(stack, "busy", false)
        mouseClick(retry)
        compare(banner(page), "Настройки прочитаны из устройства.")
        compare(field(page, "versionValue").value, "5.3")
        tryCompare(field(page, "serverVersionValue"), "value", "5.4", 5000)
        verify(field(page, "updateFwButton").enabled)
        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", "Прошивка записана; версия моста: 5.3.", 3000)
        compare(sim.state().fwImage, image)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // A bridge of the same model put in while the server is still asked for the one read before:
    // the answer for the other's version is not offered to it; its own version is looked up.
    function test_firmwareLookedUpForTheBridgeNowShown() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        // Slow enough for the swap to come while the first answer is on its way.
        var address = sim.startFtp({ "version.txt": "3.1.0", "update.bin": "OLD-LINE-IMAGE-".repeat(8),
                                     "Bridge_Version/version.txt": "5.4", "Bridge_Version/update.bin": image },
                                   [], 2)
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
        var page = openBridge(undefined, "5.3")
        field(page, "deviceWatch").interval = 600000
        var value = field(page, "serverVersionValue")
        compare(value.value, "Запрос версии на сервере обновлений…")

        sim.plugSensorWithUid("BRIDGE", "0BD20002")
        sim.setVersion("3.1")
        var shownFor31 = []
        var record = function() { if (page.version === "3.1") shownFor31.push(value.value) }
        value.valueChanged.connect(record)
        mouseClick(field(page, "rereadButton"))
        compare(field(page, "uidValue").value, "0BD20002")
        compare(field(page, "versionValue").value, "3.1")
        tryCompare(value, "value", "3.1.0", 20000)
        value.valueChanged.disconnect(record)
        compare(shownFor31.indexOf("5.4"), -1, JSON.stringify(shownFor31))
        verify(field(page, "updateFwButton").enabled)
        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", "Прошивка записана; версия моста: 3.1.", 20000)
        compare(sim.state().fwImage, "OLD-LINE-IMAGE-".repeat(8))
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Another bridge read while the image of the one before is fetched: that image is not
    // written into it, and its own firmware is looked up.
    function test_imageFetchedForOneBridgeIsNotWrittenIntoTheNext() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp({ "version.txt": "3.1.0", "update.bin": "OLD-LINE-IMAGE-".repeat(8),
                                     "Bridge_Version/version.txt": "5.4", "Bridge_Version/update.bin": image },
                                   [], 40)
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
        var page = openBridge(undefined, "5.3")
        var watch = field(page, "deviceWatch")
        watch.interval = 600000
        tryCompare(field(page, "serverVersionValue"), "value", "5.4", 10000)
        mouseClick(field(page, "updateFwButton"))
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        verify(page.updatingFw)
        sim.plugSensorWithUid("BRIDGE", "0BD20002")
        sim.setVersion("3.1")
        watch.check()
        compare(field(page, "versionValue").value, "3.1")
        verify(page.updatingFw)
        tryCompare(page, "busy", false, 20000)
        tryCompare(dialog, "visible", false, 5000)
        compare(banner(page), "Подключено другое устройство: BRIDGE, UID 0BD20002. В него ничего не записано.")
        compare(sim.state().fwStarts, 0)
        compare(sim.state().fwImage, "")
        tryCompare(field(page, "serverVersionValue"), "value", "3.1.0", 10000)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Between the offer and the write the bridge was changed or went: nothing is started, and
    // no refusal is made up.
    function test_writeThatDidNotStartSaysSo_data() {
        var notStarted = "Прошивка не записывалась: мост не ответил. Проверьте подключение и повторите."
        return [
            { tag: "the bridge runs another version now", version: "4.9",
              message: "Прошивка не записывалась: версия моста уже не 5.3, для которой она выбрана. Прочитайте настройки заново." },
            { tag: "its version not answered", silentVersion: true, message: notStarted },
            { tag: "another bridge just before the start", swap: true,
              message: "Подключено другое устройство: BRIDGE, UID 0BD20002. В него ничего не записано." },
            { tag: "gone just before the start", failStart: true, message: notStarted }
        ]
    }

    function test_writeThatDidNotStartSaysSo(data) {
        serveBothLines()
        var page = openBridge(undefined, "5.3")
        field(page, "deviceWatch").interval = 600000
        tryCompare(field(page, "serverVersionValue"), "value", "5.4", 5000)
        if (data.version)
            sim.setVersion(data.version)
        if (data.silentVersion)
            sim.noReply(0x01, 0, 1, 0x02)
        if (data.swap)
            sim.swapAfter(0x01, "BRIDGE", "0BD20002", 0x02)
        if (data.failStart)
            sim.failWrite(0x1D)
        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", data.message, 3000)
        compare(sim.state().fwStarts, 0)
        compare(sim.requestCount(0x1D), 0)
        compare(iniASettings.getFirmwareCut("0BD20001"), -1)
        verify(!field(page, "fwStoppedNote").visible)
        if (data.version)
            verify(!field(page, "updateFwButton").enabled)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Company data the bridge did not tell is shown as unknown, and the banner names it.
    function test_unreadCompanyDataIsNamed_data() {
        return [
            { tag: "name, phone and UNP", code: 0x15, parts: "Организация, Телефон, УНП", shown: ["", "", "", "Minsk, Main st. 1"] },
            { tag: "address", code: 0x17, parts: "Адрес", shown: ["Velmora", "+375170000000", "190000001", ""] }
        ]
    }

    function test_unreadCompanyDataIsNamed(data) {
        sim.plugBridge()
        sim.noReply(data.code)
        window = createTemporaryObject(Qt.createComponent("qrc:/mainLite.qml"), tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        var page = stack.currentItem
        tryCompare(page, "answered", true)
        var said = "Настройки прочитаны из устройства. Устройство не выдало данные организации: " + data.parts
                   + " (показано «—»)."
        compare(banner(page), said)
        compare(ScreenCheck.texts(findChild(page, "banner")), [said])
        var names = ["companyName", "companyPhone", "companyUnp", "companyAddr"]
        for (var i = 0; i < names.length; ++i)
            compare(findChild(field(page, names[i]), "value").text, data.shown[i] !== "" ? data.shown[i] : "\u2014")
        verify(field(page, "saveButton").enabled)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // One identification not answered says the bridge is not plugged; the next device check that
    // finds it brings the page back without "Прочитать заново".
    function test_oneSilentIdentificationIsNotForGood_data() {
        return [
            { tag: "at the firmware reset", action: "reset" },
            { tag: "at a read asked for", action: "reread" }
        ]
    }

    function test_oneSilentIdentificationIsNotForGood(data) {
        var page = openBridge()
        var watch = field(page, "deviceWatch")
        watch.interval = 600000
        sim.noReply(0x01, 0, 1, 0x00)
        if (data.action === "reset") {
            mouseClick(field(page, "resetFwButton"))
            var dialog = field(page, "resetDialog")
            tryCompare(dialog, "opened", true)
            dialog.accept()
            tryCompare(dialog, "visible", false, 5000)
        } else {
            mouseClick(field(page, "rereadButton"))
        }
        compare(banner(page), "Устройство не подключено. Подключите его к USB-порту.")
        verify(!field(page, "saveButton").enabled)
        compare(sim.state().resetFwCount, 0)
        watch.interval = 100
        tryCompare(findChild(page, "banner"), "text", "Настройки прочитаны из устройства.", 3000)
        verify(field(page, "saveButton").enabled)
        verify(field(page, "resetFwButton").enabled)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // The bridge holds the cut image after the program is closed: the warning comes back for
    // that bridge (its UID) from the user's settings, and only for it.
    function test_cutWriteIsKeptAcrossARestart_data() {
        return [
            { tag: "this bridge", uid: "0BD20001", shown: true },
            { tag: "another bridge", uid: "0BD20099", shown: false }
        ]
    }

    function test_cutWriteIsKeptAcrossARestart(data) {
        iniASettings.setFirmwareCut(data.uid, 45)
        try {
            var page = openBridge()
            var cut = "Запись прошивки остановлена на 45%; её нужно повторить."
            compare(banner(page), data.shown ? cut : "Настройки прочитаны из устройства.")
            compare(field(page, "fwStoppedNote").visible, data.shown)
        } finally {
            iniASettings.setFirmwareCut(data.uid, -1)
        }
    }

    // A bridge that did not answer whole fills nothing: no typing, no save, "Повторить".
    function test_pageIsNotFilledFromNoAnswer() {
        sim.noReply(0x11)
        sim.plugBridge()
        var component = Qt.createComponent("qrc:/mainLite.qml")
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        var page = stack.currentItem
        tryCompare(findChild(page, "banner"), "text",
                   "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.", 10000)
        compare(field(page, "uidValue").value, "")
        compare(field(page, "nameField").text, "")
        compare(field(page, "apnField").text, "")
        compare(field(page, "regionBox").currentText, "")
        compare(field(page, "powerBox").currentText, "")
        verify(!field(page, "nameField").enabled)
        verify(!field(page, "saveButton").enabled)
        verify(!field(page, "resetFwButton").enabled)
        var retry = field(page, "retryButton")
        verify(retry.visible && retry.width > 0)
        sim.clearFaults()
        mouseClick(retry)
        compare(banner(page), "Настройки прочитаны из устройства.")
        compare(field(page, "uidValue").value, "0BD20001")
        compare(field(page, "apnField").text, "internet.example")
        verify(field(page, "saveButton").enabled)
        verify(!retry.visible)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Another bridge swapped in between two device checks is noticed by its UID.
    function test_anotherUidIsNoticed() {
        var page = openBridge()
        field(page, "deviceWatch").interval = 100
        field(page, "apnField").text = "m2m.example"
        sim.plugSensorWithUid("BRIDGE", "0BD20002")
        tryCompare(findChild(page, "banner"), "text",
                   "Подключено другое устройство: BRIDGE, UID 0BD20002. Показаны его настройки; введённые значения сброшены.", 3000)
        compare(field(page, "uidValue").value, "0BD20002")
        compare(field(page, "apnField").text, "internet.example")
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // The bridge holds a cut image (stored for it); a later write that did not complete keeps
    // the warning, and only a restart the bridge answers ends it.
    function test_storedCutIsKeptUntilARestartIsSeen_data() {
        return [
            { tag: "refused at 0 %", fwStartError: 2, message: "Мост отклонил прошивку (код 2).", kept: 45 },
            { tag: "another bridge plugged", other: true,
              message: "Подключено другое устройство: BRIDGE, UID 0BD20002. В него ничего не записано.", kept: 45 },
            { tag: "another bridge after the start", swapAtStart: true, kept: 0,
              message: "Связь с мостом потеряна во время записи прошивки. Запись прошивки остановлена на 0%; её нужно повторить." },
            // The start went out and its answer never came: the bridge may have begun.
            { tag: "start not answered", silentStart: true, kept: 0,
              message: "Связь с мостом потеряна во время записи прошивки. Запись прошивки остановлена на 0%; её нужно повторить." },
            { tag: "restart not answered", unplugAtReset: true, kept: 100,
              message: "Прошивка записана, но мост не подтвердил перезапуск; запись нужно повторить." },
            { tag: "window closed during the write", close: true, kept: -2 },
            { tag: "written and restarted", message: "Прошивка записана; версия моста: BR fw 1.7.", kept: -1 }
        ]
    }

    function test_storedCutIsKeptUntilARestartIsSeen(data) {
        iniASettings.setFirmwareCut("0BD20001", 45)
        try {
            var page = serveFirmware({ "version.txt": "5.3", "update.bin": image.repeat(data.close ? 100 : 1) }, [])
            field(page, "deviceWatch").interval = 600000
            compare(field(page, "fwStoppedNote").text, "Запись прошивки остановлена на 45%; её нужно повторить.")
            if (data.fwStartError)
                sim.setFwStartError(data.fwStartError)
            if (data.swapAtStart)
                sim.swapAfter(0x1D, "BRIDGE", "0BD20002")
            if (data.unplugAtReset)
                sim.unplugAt(0x1E, 0)
            if (data.silentStart)
                sim.noReply(0x1D, 0)
            if (data.close)
                sim.setFrame(1000)
            mouseClick(field(page, "updateFwButton"))
            var dialog = field(page, "fwDialog")
            tryCompare(dialog, "opened", true)
            if (data.other)
                sim.plugSensorWithUid("BRIDGE", "0BD20002")
            dialog.accept()
            if (data.close) {
                // Closed half way: the job ends on its own, no page hears of it.
                tryVerify(function() { return page.busy && findChild(page, "fwProgress").value >= 20 }, 10000)
                window.destroy()
                window = null
                tryVerify(function() { return sim.state().resets === 1 }, 20000)
                tryVerify(function() { return usbManager.fCheckUsb }, 5000)
                sim.setFrame(0)
                verify(iniASettings.getFirmwareCut("0BD20001") >= 0)
                page = openBridge()
                tryCompare(field(page, "fwStoppedNote"), "visible", true)
                tryCompare(serverApi, "ftpBusy", false, 5000)
                return
            }
            tryCompare(page, "busy", false, 10000)
            tryCompare(findChild(page, "banner"), "text", data.message, 3000)
            compare(iniASettings.getFirmwareCut("0BD20001"), data.kept)
            compare(field(page, "fwStoppedNote").visible, data.kept >= 0)
            compare(iniASettings.getFirmwareCut("0BD20002"), -1)
            tryCompare(dialog, "visible", false, 5000)
            tryCompare(serverApi, "ftpBusy", false, 5000)
        } finally {
            sim.setFrame(0)
            iniASettings.setFirmwareCut("0BD20001", -1)
            iniASettings.setFirmwareCut("0BD20002", -1)
        }
    }

    // A program ended before the first tenth of a write still leaves the warning: it is kept from
    // the moment the bridge took the start, before any share of the image is counted.
    function test_writeEndedInItsFirstTenthIsKept() {
        try {
            compare(iniASettings.getFirmwareCut("0BD20001"), -1)
            var page = serveFirmware({ "version.txt": "5.3", "update.bin": image.repeat(100) }, [])
            field(page, "deviceWatch").interval = 600000
            // 200 chunks of 40 ms each: the first tenth takes 0.8 s.
            sim.setFrame(20000)
            mouseClick(field(page, "updateFwButton"))
            var dialog = field(page, "fwDialog")
            tryCompare(dialog, "opened", true)
            dialog.accept()
            var bar = field(page, "fwProgress")
            tryVerify(function() { return bar.value >= 1 }, 5000)
            verify(bar.value < 10, "the first tenth went by before the check: " + bar.value)
            window.destroy()
            window = null
            // What the program left for this bridge, as a new start finds it.
            var kept = iniASettings.getFirmwareCut("0BD20001")
            verify(kept >= 0 && kept < 10, "kept: " + kept)
            sim.unplug()
            tryVerify(function() { return usbManager.fCheckUsb }, 5000)
            sim.setFrame(0)
            page = openBridge()
            compare(field(page, "fwStoppedNote").text, "Запись прошивки остановлена на " + kept + "%; её нужно повторить.")
            verify(field(page, "fwStoppedNote").visible)
            tryCompare(serverApi, "ftpBusy", false, 5000)
        } finally {
            sim.setFrame(0)
            iniASettings.setFirmwareCut("0BD20001", -1)
        }
    }

    // A save cut before the bridge was told to keep it, the bridge back whole: it is not called
    // kept. Whatever stands in the bridge's place meanwhile, the page waits for that bridge.
    function test_cutSaveWaitsForItsBridge_data() {
        return [
            { tag: "another bridge", type: "BRIDGE", uid: "0BD20002",
              held: "Подключено другое устройство: BRIDGE, UID 0BD20002. " },
            { tag: "a sensor", type: "ZRX2", uid: "",
              held: "Подключено другое устройство: ZRX2, UID 00A1B2C3. " }
        ]
    }

    function test_cutSaveWaitsForItsBridge(data) {
        var page = openBridge()
        var stack = findChild(window.contentItem, "stack")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Truck7"
        field(page, "apnField").text = "m2m.example"
        sim.swapAfter(0x1A, data.type, data.uid)
        mouseClick(field(page, "saveButton"))
        tryCompare(findChild(page, "banner"), "text", data.held + "Запись в устройство 0BD20001 прервана; что записано, "
                   + "будет видно, когда подключат его.", 3000)
        var checks = sim.requestCount(0x01)
        tryVerify(function() { return sim.requestCount(0x01) >= checks + 4 }, 3000)
        compare(stack.currentItem, page)
        verify(!field(page, "saveButton").enabled)
        compare(field(page, "apnField").text, "m2m.example")

        sim.replugSwappedOut()
        tryCompare(findChild(page, "banner"), "text",
                   "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз.", 3000)
        compare(sim.state().apn, "m2m.example")
        compare(sim.state().flashSaves, 0)
        verify(field(page, "saveButton").enabled)
    }

    // A firmware write cut by another bridge: the page says so and stays with the bridge written,
    // which, back, shows where the write stopped.
    function test_cutFirmwareWaitsForItsBridge() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image }, [])
        field(page, "deviceWatch").interval = 100
        sim.swapAfter(0x1D, "BRIDGE", "0BD20002")
        writeFirmware(page)
        var cut = "Запись прошивки остановлена на 0%; её нужно повторить."
        tryCompare(findChild(page, "banner"), "text", "Подключено другое устройство: BRIDGE, UID 0BD20002. Запись в "
                   + "устройство 0BD20001 прервана; что записано, будет видно, когда подключат его. " + cut, 3000)
        compare(field(page, "uidValue").value, "0BD20001")
        verify(!field(page, "updateFwButton").enabled)
        compare(iniASettings.getFirmwareCut("0BD20002"), -1)
        tryCompare(serverApi, "ftpBusy", false, 5000)

        sim.replugSwappedOut()
        tryCompare(findChild(page, "banner"), "text", cut, 3000)
        verify(field(page, "fwStoppedNote").visible)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // A save or a firmware write that went through, another bridge read back in its place: what
    // was done is still told.
    function test_doneThenAnotherBridgeIsTold() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image }, [])
        sim.swapAfter(0x1E, "BRIDGE", "0BD20002")
        writeFirmware(page)
        tryCompare(findChild(page, "banner"), "text", "Прошивка записана в мост 0BD20001. Теперь подключено другое "
                   + "устройство: BRIDGE, UID 0BD20002; показаны его настройки.", 3000)
        tryCompare(serverApi, "ftpBusy", false, 5000)

        field(page, "nameField").text = "Truck7"
        sim.swapAfter(0x10, "BRIDGE", "0BD20003")
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве 0BD20002. Теперь подключено другое устройство: "
                + "BRIDGE, UID 0BD20003; показаны его настройки.")
        compare(field(page, "uidValue").value, "0BD20003")
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // At the smallest window in Russian, a long banner is drawn whole.
    function test_bannerShowsItsWholeText() {
        iniASettings.setFirmwareCut("0BD20001", 45)
        var page = openBridge({ width: 960, height: 640 })
        field(page, "deviceWatch").interval = 100
        sim.unplug()
        var text = "Устройство отключено. Подключите его снова, чтобы продолжить. "
                   + "Запись прошивки остановлена на 45%; её нужно повторить."
        tryCompare(findChild(page, "banner"), "text", text, 3000)
        var label = findChild(page, "bannerText")
        waitForRendering(label)
        verify(!label.truncated, "the banner ends in an ellipsis")
        verify(label.contentWidth <= label.width + 0.5 && label.contentHeight <= label.height + 0.5,
               label.contentWidth + "x" + label.contentHeight + " in " + label.width + "x" + label.height)
        verify(label.fontInfo.pixelSize >= 10, "letters of " + label.fontInfo.pixelSize + " px")
    }

    // The cards stay where they are when the write's progress bar shows.
    function test_cardsKeepTheirPlaceDuringAWrite() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image.repeat(20) }, [])
        var apn = field(page, "apnField")
        var bar = field(page, "fwProgress")
        waitForRendering(page)
        var before = apn.mapToItem(page, 0, 0)
        var barBefore = bar.mapToItem(page, 0, 0)
        mouseClick(field(page, "updateFwButton"))
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        verify(page.busy)
        tryVerify(function() { return bar.visible && bar.opacity > 0 }, 3000)
        waitForRendering(page)
        var during = apn.mapToItem(page, 0, 0)
        compare(during.x, before.x)
        compare(during.y, before.y)
        compare(bar.mapToItem(page, 0, 0).y, barBefore.y)
        tryCompare(page, "busy", false, 10000)
        tryCompare(dialog, "visible", false, 5000)
        tryCompare(serverApi, "ftpBusy", false, 5000)
    }

    // Nothing is written before the user agrees, and the question names the version.
    function test_firmwareWriteAsksFirst() {
        var page = serveFirmware({ "version.txt": "5.3", "update.bin": image }, [])
        mouseClick(field(page, "updateFwButton"))
        var dialog = field(page, "fwDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Записать в мост прошивку 5.3? Мост перезапустится; не отключайте его до конца записи.")
        var p = dialog.contentItem.mapToItem(window.contentItem, 0, 0)
        verify(dialog.contentItem.width > 0 && p.x >= 0 && p.x + dialog.contentItem.width <= window.width,
               "the question lies outside the window")
        dialog.reject()
        tryCompare(dialog, "visible", false)
        verify(!page.busy)
        compare(sim.requestCount(0x1D), 0)
        compare(sim.state().fwStarts, 0)
    }

    // Checking the server's version is shown as such, not as an empty value.
    function test_serverVersionBeingAskedSaysSo() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp({ "version.txt": "5.3" }, ["stall:version.txt"])
        iniASettings.setRemoteUrl(address)
        var page = openBridge()
        var value = field(page, "serverVersionValue")
        tryCompare(value, "value", "Запрос версии на сервере обновлений…", 3000)
        verify(!field(page, "updateFwButton").enabled)
        // Given up after the stall, the answer that never came is said as such.
        tryCompare(value, "value", "Сервер обновлений недоступен.", 10000)
        verify(!field(page, "updateFwButton").enabled)
    }
}
