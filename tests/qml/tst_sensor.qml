import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The sensor settings screen reads and writes the simulated sensor.
TestCase {
    id: tc
    name: "SensorScreen"
    when: windowShown

    property var window: null

    function init() {
        sim.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        window = null
        compare(sim.warnings(), [])
    }

    function openSensor(type) {
        sim.plugSensor(type)
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_USB_SENSOR")
        tryCompare(page, "answered", true)
        return page
    }

    // A second-line sensor cut before it was told to keep what it holds.
    readonly property string notKept: "Сохранение записанного устройство не подтвердило; сохраните ещё раз."

    function field(page, name) {
        return findChild(page, name)
    }

    function banner(page) {
        return findChild(page, "banner").text
    }

    function test_showsTheDevicesSettings() {
        var page = openSensor("ZRX2")
        compare(field(page, "modelValue").value, "ZRX2")
        compare(field(page, "uidValue").value, "00A1B2C3")
        compare(field(page, "batteryValue").value, "3.00 В")
        compare(field(page, "clockValue").value, "00.00.00  01.01.26")
        compare(field(page, "nameField").text, "Sens01")
        compare(field(page, "tempValue").value, "21.50 °C")
        compare(field(page, "humValue").value, "45.25 %")
        compare(field(page, "tempLow").text, "2")
        compare(field(page, "tempHigh").text, "8")
        compare(field(page, "humLow").text, "30")
        compare(field(page, "humHigh").text, "70")
        compare(field(page, "regionBox").currentText, "РБ")
        compare(field(page, "channelBox").currentText, "1")
        compare(field(page, "powerBox").currentText, "средняя")
        compare(field(page, "ssidField").text, "0000BEEF")
        compare(field(page, "measIntField").text, "5")
        compare(field(page, "periodSendField").text, "15")
        compare(field(page, "flashBox").checked, true)
        compare(banner(page), "Настройки прочитаны из устройства.")
    }

    function test_quantitiesFollowTheModel_data() {
        return [
            { tag: "ZRX1 has all three", type: "ZRX1", hum: true, pres: true },
            { tag: "ZRX1C has no pressure", type: "ZRX1C", hum: true, pres: false },
            { tag: "ZRX2B has temperature only", type: "ZRX2B", hum: false, pres: false }
        ]
    }

    function test_quantitiesFollowTheModel(data) {
        var page = openSensor(data.type)
        compare(field(page, "humValue").visible, data.hum)
        compare(field(page, "humLow").visible, data.hum)
        compare(field(page, "presValue").visible, data.pres)
        compare(field(page, "presLow").visible, data.pres)
        compare(field(page, "humGauge").visible, data.hum)
        compare(field(page, "presGauge").visible, data.pres)
    }

    function test_gaugesShowTheValuesAgainstTheLimits() {
        var page = openSensor("ZRX2")
        var temp = field(page, "tempGauge")
        compare(findChild(temp, "reading").text, "21.5 °C")
        // 21.5 on -40..60 over 300 degrees from 120.
        fuzzyCompare(findChild(temp, "needle").rotation, 120 + 300 * 61.5 / 100, 0.001)
        compare(temp.low, 2)
        compare(temp.high, 8)
        verify(temp.outside)
        var hum = field(page, "humGauge")
        compare(findChild(hum, "reading").text, "45.3 %")
        verify(!hum.outside)
        // Limits follow the fields, read as the screen reads them; one that is not a
        // number leaves the scale without alarm zones.
        field(page, "tempHigh").text = "30,5"
        compare(temp.high, 30.5)
        verify(!temp.outside)
        field(page, "tempHigh").text = "warm"
        verify(!temp.limitsKnown)
        verify(!temp.outside)
    }

    // The reading sits below the ends of the scale, clear of its ticks, and above the caption.
    function test_readingsClearTheScale() {
        var page = openSensor("ZRX1")
        var gauges = ["tempGauge", "humGauge", "presGauge"]
        for (var i = 0; i < gauges.length; ++i) {
            var gauge = field(page, gauges[i])
            var reading = findChild(gauge, "reading")
            var caption = findChild(gauge, "caption")
            verify(reading.text.length > 4, reading.text)
            verify(reading.contentWidth <= gauge.width + 0.5, gauges[i] + ": " + reading.contentWidth)
            // The ends of the scale lie 30 degrees either side of six o'clock on the dial's rim.
            var ends = gauge.width / 2 + gauge.width / 2 * Math.cos(Math.PI / 6)
            var top = reading.y + (reading.height - reading.contentHeight) / 2
            verify(top >= ends, gauges[i] + ": the reading's top " + top + " is above the scale's ends at " + ends)
            verify(top + reading.contentHeight <= caption.y + 0.5, gauges[i] + ": the reading covers the caption")
            verify(caption.y + caption.height <= gauge.height + 0.5, gauges[i] + ": the caption lies below the gauge")
        }
    }

    // A name is cut to what the device holds; the field says so as it is typed.
    function test_nameShowsItsLimit() {
        var page = openSensor("ZRX2")
        var name = field(page, "nameField")
        var counter = findChild(name, "lengthCounter")
        verify(counter.visible && counter.width > 0)
        compare(counter.text, "6/6")
        name.text = "Abc"
        compare(counter.text, "3/6")
        name.text = "ДлинноеИмя1234"
        compare(name.text, "Длинно")
        compare(counter.text, "6/6")
        var r = counter.mapToItem(name, 0, 0)
        verify(r.x >= 0 && r.x + counter.width <= name.width + 0.5, "the counter lies outside its field")
        verify(findChild(field(page, "ssidField"), "lengthCounter").visible)
        verify(!findChild(field(page, "measIntField"), "lengthCounter").visible)
    }

    // What was said on this page before the log was opened is gone when the user comes back.
    function test_earlierMessageGoesOnReturn() {
        var page = openSensor("ZRX2")
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве.")
        mouseClick(field(page, "logButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        mouseClick(findChild(window.header, "backButton"))
        tryCompare(stack, "depth", 2)
        tryCompare(stack, "busy", false)
        compare(stack.currentItem, page)
        compare(banner(page), "")
        compare(findChild(page, "bannerText").text, "")
    }

    function test_saveWritesTheDevice() {
        var page = openSensor("ZRX2")
        field(page, "nameField").text = "Склад"
        field(page, "tempLow").text = "-5.25"
        field(page, "tempHigh").text = "25"
        field(page, "humLow").text = "20"
        field(page, "humHigh").text = "80,5"
        field(page, "regionBox").select("РФ")
        field(page, "channelBox").select("2")
        field(page, "powerBox").select("высокая")
        field(page, "ssidField").text = "12ab"
        field(page, "measIntField").text = "10"
        field(page, "periodSendField").text = "30"
        field(page, "flashBox").checked = false
        mouseClick(field(page, "saveButton"))

        compare(banner(page), "Настройки сохранены в устройстве.")
        var s = sim.state()
        compare(s.name, "Склад")
        fuzzyCompare(s.tempLow, -5.25, 0.001)
        compare(s.tempHigh, 25)
        compare(s.humLow, 20)
        fuzzyCompare(s.humHigh, 80.5, 0.001)
        compare(s.frequency, 864750000)
        compare(s.radioCode, "R2")
        compare(s.radioLetter, "H")
        compare(s.ssid, "000012AB")
        compare(s.measInt, 10)
        compare(s.txMultiplier, 3)
        compare(s.flash, false)
        compare(s.flashSaves, 1)
        // The screen shows what the device now holds.
        compare(field(page, "nameField").text, "Склад")
        compare(field(page, "regionBox").currentText, "РФ")
        compare(field(page, "channelBox").currentText, "2")
        compare(field(page, "periodSendField").text, "30")
    }

    function test_savingNeedsTheManagerRole_data() {
        return [
            { tag: "operator", role: 1, login: "oper.s", may: false },
            { tag: "administrator", role: 3, login: "adm.s", may: false },
            { tag: "no access", role: 0, login: "none.s", may: false },
            { tag: "manager", role: 2, login: "man.s", may: true },
            { tag: "full access", role: 4, login: "full.s", may: true }
        ]
    }

    function test_savingNeedsTheManagerRole(data) {
        dbUpdater.check()
        verify(sysUser.createUser("Тестов", "Т", "Т", "1", data.role, data.login, "pass1"))
        verify(sysUser.updateUserInfo(data.login))
        try {
            var page = openSensor("ZRX2")
            compare(field(page, "saveButton").enabled, data.may)
            field(page, "nameField").text = "Склад"
            page.save()
            compare(sim.state().name, data.may ? "Склад" : "Sens01")
        } finally {
            // Back to a user with every role, as this edition has.
            verify(sysUser.updateUserInfo("QARNEL"))
        }
    }

    function test_badInputIsRefusedBeforeTheDevice_data() {
        return [
            { tag: "limit not a number", field: "tempLow", text: "abc", message: "Температура: пределы должны быть числами от -128 до 127." },
            { tag: "limit too large", field: "tempHigh", text: "130", message: "Температура: пределы должны быть числами от -128 до 127." },
            { tag: "limits reversed", field: "humLow", text: "90", message: "Влажность: нижний предел больше верхнего." },
            { tag: "interval zero", field: "measIntField", text: "0", message: "Интервал измерений: целое число минут от 1 до 255." },
            { tag: "period not a multiple", field: "periodSendField", text: "17", message: "Период передачи: целое число минут, кратное интервалу измерений, не больше 255 интервалов." },
            { tag: "network id empty", field: "ssidField", text: "", message: "Сеть (SSID): от 1 до 8 шестнадцатеричных цифр." }
        ]
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_badInputIsRefusedBeforeTheDevice(data) {
        var page = openSensor("ZRX2")
        var typed = field(page, data.field)
        var before = typed.text
        typed.text = data.text
        mouseClick(field(page, "saveButton"))
        compare(banner(page), data.message)
        compare(findChild(page, "banner").kind, "error")
        compare(sim.requestCount(0x04), 0)
        compare(sim.state().tempLow, 2)
        // Typed right again, the field is checked as it changes: the fault goes before any save.
        var input = typed.field !== undefined ? typed.field : typed
        input.forceActiveFocus()
        input.selectAll()
        typeText(before)
        compare(typed.text, before)
        compare(banner(page), "")
        compare(sim.requestCount(0x04), 0)
    }

    // Mended into another fault, the banner names the new one; a message of its own stays.
    function test_faultFollowsTheFields() {
        var page = openSensor("ZRX2")
        var low = field(page, "humLow")
        low.text = "90"
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Влажность: нижний предел больше верхнего.")
        low.forceActiveFocus()
        low.selectAll()
        typeText("-")
        compare(banner(page), "Влажность: пределы должны быть числами от -128 до 127.")
        typeText("5")
        compare(banner(page), "")
        // Not a fault of the fields: typing leaves it alone.
        mouseClick(field(page, "syncButton"))
        var said = banner(page)
        verify(said !== "")
        low.text = "95"
        compare(banner(page), said)
    }

    function test_limitFieldSaysWhyItRefusesAKey() {
        var page = openSensor("ZRX2")
        var low = field(page, "tempLow")
        mouseClick(low)
        low.text = "-1"
        low.cursorPosition = 2
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(low.text, "-1")
        verify(low.refused)
        // The reason is drawn beside the field, inside the window.
        var tip = low.ToolTip.toolTip
        tryCompare(tip, "opened", true)
        compare(tip.text, "Только число: цифры, минус в начале и до двух знаков после точки, например -18.5.")
        var pos = tip.contentItem.mapToItem(window.contentItem, 0, 0)
        verify(tip.contentItem.width > 0 && tip.contentItem.height > 0)
        verify(pos.x >= 0 && pos.x + tip.contentItem.width <= window.width, pos.x + " " + tip.contentItem.width)
        // An accepted key ends it.
        keyClick(Qt.Key_5)
        compare(low.text, "-15")
        verify(!low.refused)
        tryCompare(tip, "visible", false)
    }

    // A write the sensor refused while it holds every value shown: read back, nothing is unsaved.
    function test_failedWriteIsShown() {
        var page = openSensor("ZRX2")
        sim.patchReply(0x04, { "5": 1 })
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз.")
    }

    function test_clockIsSetFromTheComputer() {
        var page = openSensor("ZRX2")
        mouseClick(field(page, "syncButton"))
        compare(banner(page), "Часы устройства установлены по часам компьютера.")
        verify(Math.abs(sim.state().clock - Date.now() / 1000) < 10)
    }

    // The clock command not confirmed: the clock shown is the one the device holds, set or not.
    function test_failedClockIsShown_data() {
        return [
            { tag: "unanswered, set all the same", silent: true, set: true },
            { tag: "refused", silent: false, set: false }
        ]
    }

    function test_failedClockIsShown(data) {
        var page = openSensor("ZRX2")
        if (data.silent)
            sim.noReply(0x22)
        else
            sim.patchReply(0x22, { "0": 0xFF })
        mouseClick(field(page, "syncButton"))
        compare(banner(page), "Устройство не подтвердило установку часов; показаны часы, прочитанные из него заново.")
        var clock = sim.state().clock
        compare(Math.abs(clock - Date.now() / 1000) < 30, data.set)
        compare(field(page, "clockValue").value, Qt.formatDateTime(new Date(clock * 1000), "hh.mm.ss  dd.MM.yy"))
    }

    function test_silentDeviceIsShown() {
        sim.noReply(0x02)
        sim.plugSensor("ZRX2")
        var component = Qt.createComponent("qrc:/mainLite.qml")
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        var page = stack.currentItem
        tryCompare(findChild(page, "banner"), "text",
                   "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.", 5000)
        verify(!field(page, "saveButton").enabled)
        verify(!field(page, "logButton").enabled)
    }

    function test_unplugAndReplug() {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 100
        sim.unplug()
        tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
        verify(!field(page, "saveButton").enabled)
        mouseClick(field(page, "saveButton"))
        compare(sim.requestCount(0x04), 0)

        sim.plugSensor("ZRX2")
        tryCompare(findChild(page, "banner"), "text", "Настройки прочитаны из устройства.")
        verify(field(page, "saveButton").enabled)
    }

    // A field's mark of a value the device lacks, drawn inside the window.
    function markShown(item) {
        var mark = findChild(item, "unsavedMark")
        verify(mark !== null, "no mark on " + item.objectName)
        if (!mark.visible)
            return false
        var p = mark.mapToItem(window.contentItem, 0, 0)
        verify(mark.width > 0 && p.x >= 0 && p.y >= 0 && p.x + mark.width <= window.width
               && p.y + mark.height <= window.height, item.objectName + "'s mark lies outside the window " + p.x + "," + p.y + " " + mark.width + "x" + mark.height + " in " + window.width + "x" + window.height + " banner " + findChild(window.contentItem, "banner").height)
        return true
    }

    readonly property string pendingNamePowerTemp: "Настройки прочитаны из устройства. В нём ещё нет значений, "
        + "введённых в поля: Имя, Температура (верхний предел), Мощность (поля отмечены)."

    // What was typed and not saved stays through a replug of the same sensor, marked and
    // said as such; reading again on request shows what the sensor holds.
    function test_typedValuesOutliveAReplug() {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 100
        var devicesName = field(page, "nameField").text
        verify(!markShown(field(page, "nameField")))
        field(page, "nameField").text = "Кам 4"
        field(page, "tempHigh").text = "12"
        field(page, "powerBox").select("низкая")
        var ssid = field(page, "ssidField").text
        sim.unplug()
        tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
        sim.replug()
        tryCompare(findChild(page, "banner"), "text", pendingNamePowerTemp)
        compare(field(page, "nameField").text, "Кам 4")
        compare(field(page, "tempHigh").text, "12")
        compare(field(page, "powerBox").currentText, "низкая")
        compare(field(page, "ssidField").text, ssid)
        verify(markShown(field(page, "nameField")))
        verify(markShown(field(page, "tempHigh")))
        verify(markShown(field(page, "powerBox")))
        verify(!markShown(field(page, "ssidField")))
        verify(!markShown(field(page, "tempLow")))
        // A second replug keeps them too.
        sim.unplug()
        tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
        sim.replug()
        tryCompare(findChild(page, "banner"), "text", pendingNamePowerTemp)
        compare(field(page, "nameField").text, "Кам 4")

        mouseClick(field(page, "rereadButton"))
        compare(field(page, "nameField").text, devicesName)
        compare(field(page, "tempHigh").text, "8")
        verify(!markShown(field(page, "nameField")))
        verify(!markShown(field(page, "tempHigh")))
    }

    // Typed for one sensor, replugged as another of the same model: the values typed are not
    // carried over to it, and the page says that another sensor is connected.
    function test_editsAreNotCarriedToAnotherSensor() {
        var page = openSensor("ZRX1B")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        field(page, "tempHigh").text = "6"
        sim.unplug()
        tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
        sim.plugSensorWithUid("ZRX1B", "00BBBB01")
        tryCompare(findChild(page, "banner"), "text",
                   "Подключено другое устройство: ZRX1B, UID 00BBBB01. Показаны его настройки; введённые значения сброшены.")
        compare(field(page, "uidValue").value, "00BBBB01")
        compare(field(page, "nameField").text, "Sens01")
        compare(field(page, "tempHigh").text, "8")
        verify(!markShown(field(page, "nameField")))
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве.")
        compare(sim.state().uid, "00BBBB01")
        compare(sim.state().name, "Sens01")
        compare(sim.state().tempHigh, 8)
    }

    // Another device plugged in the seconds between two device checks, or in the instant
    // between the write's own check and its first command: nothing reaches it.
    function test_saveReachesOnlyTheSensorShown_data() {
        return [
            { tag: "bridge plugged", type: "BRIDGE", uid: "0BD20001", name: "Bridge" },
            { tag: "another ZRX1B plugged", type: "ZRX1B", uid: "00BBBB01", name: "Sens01" },
            { tag: "bridge in its place after the check", type: "BRIDGE", uid: "0BD20001", name: "Bridge", afterCheck: true },
            { tag: "another ZRX1B after the check", type: "ZRX1B", uid: "00BBBB01", name: "Sens01", afterCheck: true }
        ]
    }

    function test_saveReachesOnlyTheSensorShown(data) {
        var page = openSensor("ZRX1B")
        // No device check comes between the swap and the click.
        field(page, "deviceWatch").interval = 600000
        field(page, "nameField").text = "Цех-1"
        field(page, "tempHigh").text = "6"
        field(page, "powerBox").select("низкая")
        var before = sim.state()
        if (data.afterCheck)
            sim.swapAfter(0x02, data.type, data.uid)
        else if (data.type === "BRIDGE")
            sim.plugBridge()
        else
            sim.plugSensorWithUid(data.type, data.uid)
        if (!data.afterCheck)
            before = sim.state()
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Подключено другое устройство: " + data.type + ", UID " + data.uid
                + ". В него ничего не записано.")
        var after = sim.state()
        compare(after.type, data.type)
        compare(after.uid, data.uid)
        compare(after.name, data.name)
        compare(after.tempHigh, 8)
        compare(after.radioLetter, "M")
        compare(after.flashSaves, 0)
        // What was typed is still there for the sensor it was meant for.
        compare(field(page, "nameField").text, "Цех-1")
        compare(field(page, "uidValue").value, "00A1B2C3")
    }

    function test_clockReachesOnlyTheSensorShown() {
        var page = openSensor("ZRX1B")
        field(page, "deviceWatch").interval = 600000
        sim.plugSensorWithUid("ZRX1B", "00BBBB01")
        mouseClick(field(page, "syncButton"))
        compare(banner(page), "Подключено другое устройство: ZRX1B, UID 00BBBB01. В него ничего не записано.")
        compare(sim.state().clock, 1767225600)
    }

    // A save cut off by an unplug says so and keeps the fields marked; plugged again, the
    // sensor is read back and only what it lacks stays marked.
    function test_unplugDuringSaveSaysWhatWasWritten() {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        field(page, "powerBox").select("низкая")
        sim.unplugAt(0x0E, 0)
        mouseClick(field(page, "saveButton"))
        var lost = "Устройство отключено во время записи; что записано, будет видно, когда его подключат снова. "
                + "Изменённые поля отмечены."
        compare(banner(page), lost)
        verify(markShown(field(page, "nameField")))
        verify(markShown(field(page, "powerBox")))
        // The device checks that find it gone keep what was said about the save.
        var watch = field(page, "deviceWatch")
        tryCompare(watch, "plugged", false)
        compare(banner(page), lost)
        sim.replug()
        tryCompare(findChild(page, "banner"), "text", "Настройки прочитаны из устройства. В нём ещё нет значений, "
                   + "введённых в поля: Мощность (поля отмечены). " + notKept)
        compare(sim.state().name, "Цех-1")
        verify(!markShown(field(page, "nameField")))
        verify(markShown(field(page, "powerBox")))
    }

    // A save refused half way: the sensor is read back, and what it lacks is named and marked.
    function test_refusedRadioSaysWhatWasWritten() {
        var page = openSensor("ZRX2")
        field(page, "tempHigh").text = "6"
        field(page, "powerBox").select("низкая")
        sim.patchReply(0x06, { "0": 0xFF })
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Записано не всё: в устройстве нет значений полей Мощность (поля отмечены). Остальное записано.")
        compare(sim.state().tempHigh, 6)
        compare(sim.state().radioLetter, "M")
        compare(field(page, "tempHigh").text, "6")
        compare(field(page, "powerBox").currentText, "низкая")
        verify(!markShown(field(page, "tempHigh")))
        verify(markShown(field(page, "powerBox")))
    }

    // A read not answered whole fills nothing: the page shows no values as if read, takes no
    // typing, offers "Повторить", and a sensor read later shows its own values only.
    function test_pageIsNotFilledFromNoAnswer_data() {
        return [
            { tag: "configuration silent", silent: 0x02 },
            { tag: "network id silent", silent: 0x0D },
            { tag: "configuration words silent", silent: 0x0B }
        ]
    }

    function test_pageIsNotFilledFromNoAnswer(data) {
        sim.noReply(data.silent)
        sim.plugSensor("ZRX1B")
        var component = Qt.createComponent("qrc:/mainLite.qml")
        window = createTemporaryObject(component, tc)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        var page = stack.currentItem
        tryCompare(findChild(page, "banner"), "text",
                   "Устройство не отвечает. Проверьте подключение и прочитайте настройки заново.", 10000)
        compare(field(page, "uidValue").value, "")
        compare(field(page, "clockValue").value, "")
        compare(field(page, "batteryValue").value, "")
        for (var f of ["nameField", "tempLow", "tempHigh", "humLow", "humHigh", "measIntField", "ssidField"]) {
            compare(field(page, f).text, "", f)
            verify(!field(page, f).enabled, f + " takes typing")
        }
        compare(field(page, "regionBox").currentText, "")
        compare(field(page, "powerBox").currentText, "")
        verify(!field(page, "saveButton").enabled)
        verify(!field(page, "syncButton").enabled)
        field(page, "nameField").forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(field(page, "nameField").text, "")
        // "Повторить", drawn beside the message.
        var retry = field(page, "retryButton")
        verify(retry.visible && retry.width > 0)
        var p = retry.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.x + retry.width <= window.width, "Повторить lies outside the window")
        compare(sim.requestCount(0x04), 0)

        // Another sensor plugged in its place is read as itself; nothing is carried over.
        sim.clearFaults()
        sim.plugSensorWithUid("ZRX1B", "00BBBB01")
        mouseClick(retry)
        compare(banner(page), "Настройки прочитаны из устройства.")
        verify(!retry.visible)
        compare(field(page, "uidValue").value, "00BBBB01")
        compare(field(page, "nameField").text, "Sens01")
        compare(field(page, "tempHigh").text, "8")
        verify(field(page, "nameField").enabled)
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве.")
        compare(sim.state().name, "Sens01")
        compare(sim.state().tempHigh, 8)
    }

    // A sensor of the same model swapped in between two device checks is noticed by its UID.
    function test_anotherUidIsNoticed() {
        var page = openSensor("ZRX1B")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        sim.plugSensorWithUid("ZRX1B", "00BBBB01")
        var other = "Подключено другое устройство: ZRX1B, UID 00BBBB01. Показаны его настройки; введённые значения сброшены."
        tryCompare(findChild(page, "banner"), "text", other, 3000)
        compare(field(page, "uidValue").value, "00BBBB01")
        compare(field(page, "nameField").text, "Sens01")
        // Said once: the next checks find the sensor shown.
        var checks = sim.requestCount(0x02)
        tryVerify(function() { return sim.requestCount(0x02) >= checks + 3 }, 3000)
        compare(banner(page), other)
    }

    // Sensor A swapped out right after it took SET_CFG: another sensor gets nothing, what was
    // typed stays marked while it is plugged, and A, back, is read and only what it lacks is marked.
    function test_swapPartWayMarksOnlyWhatTheSensorLacks() {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        field(page, "tempHigh").text = "6"
        field(page, "powerBox").select("низкая")
        sim.swapAfter(0x04, "ZRX2", "00BBBB01")
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Подключено другое устройство: ZRX2, UID 00BBBB01. В него ничего не записано. "
                + "Запись в устройство 00A1B2C3 прервана; что записано, будет видно, когда его подключат снова. "
                + "Изменённые поля отмечены.")
        verify(!field(page, "saveButton").enabled)
        var b = sim.state()
        compare(b.uid, "00BBBB01")
        compare(b.name, "Sens01")
        compare(b.tempHigh, 8)
        compare(b.radioLetter, "M")
        tryCompare(findChild(page, "banner"), "text", "Подключено другое устройство: ZRX2, UID 00BBBB01. "
                   + "Запись в устройство 00A1B2C3 прервана; что записано, будет видно, когда подключат его.", 3000)
        compare(field(page, "uidValue").value, "00A1B2C3")
        compare(field(page, "nameField").text, "Цех-1")
        verify(markShown(field(page, "nameField")))
        verify(markShown(field(page, "powerBox")))

        sim.replugSwappedOut()
        tryCompare(findChild(page, "banner"), "text", "Настройки прочитаны из устройства. В нём ещё нет значений, "
                   + "введённых в поля: Мощность (поля отмечены). " + notKept, 3000)
        compare(sim.state().name, "Цех-1")
        compare(sim.state().tempHigh, 6)
        verify(!markShown(field(page, "nameField")))
        verify(!markShown(field(page, "tempHigh")))
        verify(markShown(field(page, "powerBox")))
        compare(field(page, "powerBox").currentText, "низкая")
        verify(field(page, "saveButton").enabled)
    }

    // A save cut before its last command, the sensor back whole: a sensor of the second line
    // keeps the values only once told to, and was not; one of the first line holds them.
    function test_cutSaveBackWholeSaysWhetherItIsKept_data() {
        return [
            { tag: "ZRX2 swapped out before it was told to keep them", type: "ZRX2", swapAfter: 0x06,
              message: "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз." },
            { tag: "ZRX2 unplugged at its radio", type: "ZRX2", unplugAt: 0x06,
              message: "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз." },
            { tag: "ZRX1B swapped out after its network id", type: "ZRX1B", swapAfter: 0x0E,
              message: "Настройки прочитаны из устройства." }
        ]
    }

    function test_cutSaveBackWholeSaysWhetherItIsKept(data) {
        var page = openSensor(data.type)
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        field(page, "tempHigh").text = "6"
        if (data.swapAfter)
            sim.swapAfter(data.swapAfter, data.type, "00BBBB01")
        else
            sim.unplugAt(data.unplugAt, 0)
        mouseClick(field(page, "saveButton"))
        verify(!field(page, "saveButton").enabled)
        if (data.swapAfter) {
            tryVerify(function() { return banner(page).indexOf("UID 00BBBB01. Запись в устройство 00A1B2C3 прервана") > 0 },
                      3000, banner(page))
            sim.replugSwappedOut()
        } else {
            tryCompare(field(page, "deviceWatch"), "plugged", false)
            sim.replug()
        }
        tryCompare(findChild(page, "banner"), "text", data.message, 3000)
        var s = sim.state()
        compare(s.uid, "00A1B2C3")
        compare(s.name, "Цех-1")
        compare(s.tempHigh, 6)
        compare(s.flashSaves, 0)
        verify(!markShown(field(page, "nameField")))
        verify(!markShown(field(page, "tempHigh")))
        verify(field(page, "saveButton").enabled)
    }

    // A device of another line in the place of a cut save: the page stays with the sensor the
    // save was for, what was typed stays marked, and that sensor back is read.
    function test_cutSaveWaitsForItsSensorWhateverIsPlugged() {
        var page = openSensor("ZRX2")
        var stack = findChild(window.contentItem, "stack")
        field(page, "deviceWatch").interval = 100
        field(page, "nameField").text = "Цех-1"
        field(page, "powerBox").select("низкая")
        sim.swapAfter(0x04, "BRIDGE")
        mouseClick(field(page, "saveButton"))
        tryCompare(findChild(page, "banner"), "text", "Подключено другое устройство: BRIDGE, UID 0BD20001. "
                   + "Запись в устройство 00A1B2C3 прервана; что записано, будет видно, когда подключат его.", 3000)
        var checks = sim.requestCount(0x01)
        tryVerify(function() { return sim.requestCount(0x01) >= checks + 4 }, 3000)
        compare(stack.currentItem, page)
        verify(!field(page, "saveButton").enabled)
        compare(field(page, "nameField").text, "Цех-1")
        verify(markShown(field(page, "powerBox")))
        compare(sim.state().name, "Bridge")

        sim.replugSwappedOut()
        tryCompare(findChild(page, "banner"), "text", "Настройки прочитаны из устройства. В нём ещё нет значений, "
                   + "введённых в поля: Мощность (поля отмечены). " + notKept, 3000)
        verify(!markShown(field(page, "nameField")))
        verify(markShown(field(page, "powerBox")))
        compare(stack.currentItem, page)
    }

    // A save that went through whole, another sensor read back in its place: the save is still told.
    function test_saveDoneThenAnotherSensorIsTold() {
        var page = openSensor("ZRX2")
        field(page, "nameField").text = "Цех-1"
        sim.swapAfter(0x10, "ZRX2", "00BBBB01")
        mouseClick(field(page, "saveButton"))
        compare(banner(page), "Настройки сохранены в устройстве 00A1B2C3. Теперь подключено другое устройство: "
                + "ZRX2, UID 00BBBB01; показаны его настройки.")
        compare(field(page, "uidValue").value, "00BBBB01")
        sim.replugSwappedOut()
        compare(sim.state().name, "Цех-1")
        compare(sim.state().flashSaves, 1)
    }

    // A save whose read-back fails is told by the sensor's replies to its writes, with the failed
    // read-back beside it; the fields the sensor confirmed are not marked.
    function test_saveIsToldBesideAFailedReadBack_data() {
        var back = "Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить»."
        return [
            { tag: "every write answered", silentWords: 1,
              message: "Настройки сохранены в устройстве. " + back, marked: [] },
            { tag: "the radio not confirmed", silentWords: 1, silentRadio: true,
              message: "Устройство подтвердило запись полей: Имя. Запись полей Мощность не подтверждена (поля отмечены). "
                       + back, marked: ["powerBox"] },
            // Held words of another sensor are not written back, and this one never tells its own.
            { tag: "configuration words never answered", silentWords: 0, heldOfAnother: true,
              message: "Устройство подтвердило запись полей: Имя, Мощность. Не записано: Флэш память — устройство не выдало "
                       + "слова своей настройки. Сохраните ещё раз. " + back, marked: [] }
        ]
    }

    function test_saveIsToldBesideAFailedReadBack(data) {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 600000
        if (data.heldOfAnother) {
            sim.plugSensorWithUid("ZRX2", "00BBBB01")
            usbManager.getThbConfig()
            sim.plugSensorWithUid("ZRX2", "00A1B2C3")
        }
        field(page, "nameField").text = "Цех-1"
        field(page, "powerBox").select("низкая")
        // The save asks for the words once (twice when they are of another sensor); the read-back next.
        sim.noReply(0x0B, data.silentWords, -1)
        if (data.silentRadio)
            sim.noReply(0x06, 0, 1)
        mouseClick(field(page, "saveButton"))
        compare(ScreenCheck.texts(findChild(page, "banner")), [data.message])
        compare(findChild(page, "banner").kind, "error")
        compare(sim.state().name, "Цех-1")
        verify(!markShown(field(page, "nameField")))
        compare(markShown(field(page, "powerBox")), data.marked.indexOf("powerBox") >= 0)
        var retry = field(page, "retryButton")
        verify(retry.visible && retry.width > 0)
        verify(!field(page, "saveButton").enabled)
        sim.clearFaults()
        mouseClick(retry)
        compare(field(page, "nameField").text, "Цех-1")
        verify(field(page, "saveButton").enabled)
    }

    // A save that failed as a whole does not say that the rest was written.
    function test_refusedSaveSaysWhatWasWritten_data() {
        return [
            { tag: "every write refused", typed: true,
              message: "Ничего из введённого не записано: в устройстве нет значений полей Имя, Температура (верхний предел), "
                       + "Мощность (поля отмечены)." },
            { tag: "every write refused, nothing typed", typed: false,
              message: "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз." },
            // What was written is not kept by a sensor never told to: said beside the missing fields.
            { tag: "radio and keeping refused", typed: true, refused: [0x06, 0x10], name: "Цех-1",
              message: "Записано не всё: в устройстве нет значений полей Мощность (поля отмечены). Остальное записано. "
                       + "Сохранение записанного устройство не подтвердило; сохраните ещё раз." }
        ]
    }

    function test_refusedSaveSaysWhatWasWritten(data) {
        var page = openSensor("ZRX2")
        if (data.typed) {
            field(page, "nameField").text = "Цех-1"
            field(page, "tempHigh").text = "6"
            field(page, "powerBox").select("низкая")
        }
        for (var code of data.refused || [0x04, 0x0C, 0x0E, 0x06, 0x10])
            sim.patchReply(code, { "0": 0xFF })
        mouseClick(field(page, "saveButton"))
        compare(banner(page), data.message)
        compare(sim.state().name, data.name || "Sens01")
        compare(sim.state().flashSaves, 0)
    }

    // At the smallest window a message that names a dozen fields is drawn whole, above the cards.
    function test_longFieldListsAreDrawnWhole_data() {
        return [
            { tag: "part of a save refused", save: true,
              start: "Записано не всё: в устройстве нет значений полей Имя, Температура (нижний предел)",
              end: "Период передачи, мин (поля отмечены). Остальное записано." },
            { tag: "typed values outlive a replug", save: false,
              start: "Настройки прочитаны из устройства. В нём ещё нет значений, введённых в поля: Имя",
              end: "Сеть (SSID, HEX) (поля отмечены)." }
        ]
    }

    function test_longFieldListsAreDrawnWhole(data) {
        sim.plugSensor("ZRX1")
        var component = Qt.createComponent("qrc:/mainLite.qml")
        window = createTemporaryObject(component, tc, { width: 960, height: 640 })
        tryCompare(window, "width", 960)
        tryCompare(window, "height", 640)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryCompare(page, "answered", true)
        field(page, "deviceWatch").interval = 100
        var typed = { nameField: "Цех-1", tempLow: "1", tempHigh: "6", humLow: "20", humHigh: "60", presLow: "90",
                      presHigh: "100", measIntField: "10", periodSendField: "20", ssidField: "12AB" }
        for (var f in typed)
            field(page, f).text = typed[f]
        field(page, "regionBox").select("РФ")
        field(page, "channelBox").select("2")
        field(page, "powerBox").select("низкая")
        if (data.save) {
            sim.patchReply(0x04, { "0": 0xFF })
            sim.patchReply(0x06, { "0": 0xFF })
            mouseClick(field(page, "saveButton"))
        } else {
            sim.unplug()
            tryCompare(findChild(page, "banner"), "text", "Устройство отключено. Подключите его снова, чтобы продолжить.")
            sim.replug()
        }
        var bannerItem = findChild(page, "banner")
        tryVerify(function() { return bannerItem.text.indexOf(data.start) === 0 }, 3000, bannerItem.text)
        verify(bannerItem.text.indexOf(data.end) === bannerItem.text.length - data.end.length, bannerItem.text)
        var label = findChild(page, "bannerText")
        waitForRendering(label)
        verify(!label.truncated, "the message ends in an ellipsis")
        verify(label.contentWidth <= label.width + 0.5 && label.contentHeight <= label.height + 0.5,
               label.contentWidth + "x" + label.contentHeight + " in " + label.width + "x" + label.height)
        verify(label.fontInfo.pixelSize >= 12, "letters of " + label.fontInfo.pixelSize + " px")
        // Inside the window, and the cards begin below it: the window draws nothing over the message.
        var top = bannerItem.mapToItem(window.contentItem, 0, 0)
        verify(top.x >= 0 && top.x + bannerItem.width <= window.width && top.y >= 0)
        var scroll = field(page, "scroll")
        var below = scroll.mapToItem(window.contentItem, 0, 0).y
        verify(below >= top.y + bannerItem.height, "the cards start at " + below + ", inside the message")
        // In the picture, the message's tint reaches below its last line of text, and the page shows below it.
        var shot = { number: -1 }
        verify(page.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        var x = Math.round(bannerItem.x + 10)
        var bottom = bannerItem.y + bannerItem.height
        var lastLine = label.mapToItem(page, 0, (label.height + label.contentHeight) / 2).y
        var tint = pixels.at(shot.number, x, Math.round(bottom - 3))
        var pageColour = pixels.at(shot.number, x, Math.round(bottom + 4))
        verify(tint !== "" && pageColour !== "" && tint !== pageColour, tint + " " + pageColour)
        verify(lastLine <= bottom - 2, "the last line ends at " + lastLine + ", the message at " + bottom)
    }

    function test_anotherDeviceSendsBackToScan() {
        var page = openSensor("ZRX2")
        var stack = findChild(window.contentItem, "stack")
        field(page, "deviceWatch").interval = 100
        sim.plugBridge()
        tryVerify(function() { return stack.currentItem.objectName === "NAME_USB_BRIDGE" }, 3000)
    }

    function test_logButtonOpensTheLog() {
        var page = openSensor("ZRX2")
        var stack = findChild(window.contentItem, "stack")
        mouseClick(field(page, "logButton"))
        tryCompare(stack, "depth", 3)
        compare(stack.currentItem.objectName, "NAME_USB_LOG")
        compare(stack.currentItem.idn, "ZRX2")
        tryCompare(stack.currentItem, "answered", true)
        compare(field(stack.currentItem, "uidValue").value, "00A1B2C3")
        compare(field(stack.currentItem, "banner").kind, "info")
    }

    // The log asked for on one sensor's page, another of its line plugged in the meantime: the
    // log page reads that one, and says so.
    function test_logOfAnotherSensorIsNotTakenUnsaid() {
        var page = openSensor("ZRX2")
        field(page, "deviceWatch").interval = 600000
        sim.plugSensorWithUid("ZRX2", "00D4E5F6")
        var stack = findChild(window.contentItem, "stack")
        mouseClick(field(page, "logButton"))
        tryCompare(stack, "depth", 3)
        var log = stack.currentItem
        compare(log.objectName, "NAME_USB_LOG")
        tryCompare(log, "answered", true)
        compare(field(log, "uidValue").value, "00D4E5F6")
        compare(field(log, "banner").text,
                "Подключено другое устройство: ZRX2, UID 00D4E5F6. Показаны его настройки; журнал будет прочитан из него.")
        compare(field(log, "banner").kind, "error")
    }
}
