import QtQuick 2.15
import QtTest 1.15
import "qrc:/functions/Usb.js" as Usb

// The identification, radio and input rules of the USB screens.
TestCase {
    name: "UsbRules"

    function test_identification_data() {
        return [
            { tag: "ZRX1", idn: "ZRX1", model: "ZRX1", bridge: false },
            { tag: "ZRX1B is not read as ZRX1", idn: "ZRX1B", model: "ZRX1B", bridge: false },
            { tag: "ZRX2C in a longer text", idn: "THB ZRX2C rev.3", model: "ZRX2C", bridge: false },
            { tag: "bridge", idn: "BRIDGE", model: "", bridge: true },
            { tag: "nothing", idn: "", model: "", bridge: false },
            { tag: "another device", idn: "THERMO-X", model: "", bridge: false }
        ]
    }

    function test_identification(data) {
        compare(Usb.sensorModel(data.idn), data.model)
        compare(Usb.isBridge(data.idn), data.bridge)
    }

    function test_quantities_data() {
        return [
            { tag: "ZRX1", type: "ZRX1", hum: true, pres: true },
            { tag: "ZRX1B", type: "ZRX1B", hum: true, pres: true },
            { tag: "ZRX1C", type: "ZRX1C", hum: true, pres: false },
            { tag: "ZRX2", type: "ZRX2", hum: true, pres: false },
            { tag: "ZRX2B", type: "ZRX2B", hum: false, pres: false },
            { tag: "ZRX2C", type: "ZRX2C", hum: false, pres: false },
            { tag: "unknown counts as ZRX2", type: "", hum: true, pres: false }
        ]
    }

    function test_quantities(data) {
        var code = Usb.modelCode(data.type)
        compare(Usb.hasHumidity(code), data.hum)
        compare(Usb.hasPressure(code), data.pres)
    }

    function test_radioTexts() {
        compare(Usb.regionText("B"), "РБ")
        compare(Usb.regionText("R"), "РФ")
        compare(Usb.regionText("0"), "")
        compare(Usb.powerText("L"), "низкая")
        compare(Usb.powerText("H"), "высокая")
        compare(Usb.channelText("4"), "4")
        compare(Usb.channelText("0"), "")
        // The RF band has no fourth channel in the radio table.
        compare(Usb.checkRadio("РФ", "4", "средняя"), "Выберите регион, канал и мощность.")
        compare(Usb.checkRadio("РБ", "4", "средняя"), "")
    }

    function test_limits_data() {
        return [
            { tag: "whole numbers", low: "2", high: "8", ok: true },
            { tag: "comma decimals", low: "-5,25", high: "25.5", ok: true },
            { tag: "edges of a signed byte", low: "-128.99", high: "127.99", ok: true },
            { tag: "equal", low: "5", high: "5", ok: true },
            { tag: "below a signed byte", low: "-129", high: "0", ok: false },
            { tag: "above a signed byte", low: "0", high: "128", ok: false },
            { tag: "reversed", low: "9", high: "8", ok: false },
            { tag: "empty", low: "", high: "8", ok: false },
            { tag: "text", low: "2", high: "eight", ok: false }
        ]
    }

    function test_limits(data) {
        compare(Usb.checkLimits("T", data.low, data.high) === "", data.ok)
    }

    function test_intervals_data() {
        return [
            { tag: "5 and 15", meas: "5", period: "15", ok: true },
            { tag: "period equal to interval", meas: "1", period: "1", ok: true },
            { tag: "255 transmissions", meas: "1", period: "255", ok: true },
            { tag: "256 transmissions", meas: "1", period: "256", ok: false },
            { tag: "interval 0", meas: "0", period: "0", ok: false },
            { tag: "interval 256", meas: "256", period: "256", ok: false },
            { tag: "not a multiple", meas: "5", period: "17", ok: false },
            { tag: "period shorter", meas: "10", period: "5", ok: false },
            { tag: "fraction", meas: "2.5", period: "5", ok: false }
        ]
    }

    function test_intervals(data) {
        compare(Usb.checkIntervals(data.meas, data.period) === "", data.ok)
    }

    function test_period_data() {
        return [
            { tag: "a day", from: "01.01.2026 00:00", to: "02.01.2026 00:00", ok: true },
            { tag: "one instant", from: "01.01.2026 12:30", to: "01.01.2026 12:30", ok: true },
            { tag: "leap day", from: "29.02.2028 00:00", to: "01.03.2028 00:00", ok: true },
            { tag: "no leap day", from: "29.02.2026 00:00", to: "01.03.2026 00:00", ok: false },
            { tag: "reversed", from: "02.01.2026 00:00", to: "01.01.2026 23:59", ok: false },
            { tag: "hour 24", from: "01.01.2026 24:00", to: "02.01.2026 00:00", ok: false },
            { tag: "mask left blanks", from: "01.01.2026 0 :  ", to: "02.01.2026 00:00", ok: false },
            // A device log keeps unsigned 32-bit seconds from 1970 (the tests run in UTC).
            { tag: "year 0260", from: "01.01.0260 00:00", to: "01.01.2026 00:00", ok: false },
            { tag: "year 0070 is no 1970", from: "01.06.0070 00:00", to: "01.01.2026 00:00", ok: false },
            { tag: "the log's first minute", from: "01.01.1970 00:00", to: "01.01.1970 00:01", ok: true },
            { tag: "the log's last minute", from: "07.02.2106 06:00", to: "07.02.2106 06:28", ok: true },
            { tag: "past the log's last second", from: "07.02.2106 06:00", to: "07.02.2106 06:29", ok: false },
            { tag: "year 9999", from: "01.01.2026 00:00", to: "31.12.9999 23:59", ok: false }
        ]
    }

    function test_period(data) {
        compare(Usb.checkPeriod(data.from, data.to) === "", data.ok)
    }

    function test_excursionDuration_data() {
        return [
            { tag: "minutes", exit: "01.01.2026 00:10", entry: "01.01.2026 00:15", text: "5 мин" },
            { tag: "no time at all", exit: "01.01.2026 00:10", entry: "01.01.2026 00:10", text: "0 мин" },
            { tag: "hours", exit: "01.01.2026 22:50", entry: "02.01.2026 01:55", text: "3 ч 05 мин" },
            { tag: "days", exit: "30.12.2025 23:00", entry: "02.01.2026 01:30", text: "2 д 2 ч 30 мин" },
            { tag: "end before start", exit: "02.01.2026 00:00", entry: "01.01.2026 00:00", text: "" },
            { tag: "no end", exit: "01.01.2026 00:10", entry: "", text: "" }
        ]
    }

    function test_excursionDuration(data) {
        compare(Usb.durationText(data.exit, data.entry), data.text)
    }

    // A failed save says what the device lacks, and never that the rest was written when
    // nothing typed was.
    function test_failedSaveText_data() {
        return [
            { tag: "part written", typed: ["name", "power"], lacking: ["power"], leftOut: [],
              text: "Записано не всё: в устройстве нет значений полей Мощность (поля отмечены). Остальное записано." },
            { tag: "nothing typed written", typed: ["name", "power"], lacking: ["name", "power"], leftOut: [],
              text: "Ничего из введённого не записано: в устройстве нет значений полей Имя, Мощность (поля отмечены)." },
            { tag: "all held, not confirmed", typed: [], lacking: [], leftOut: [],
              text: "Значения есть в устройстве, но оно не подтвердило их сохранение. Сохраните ещё раз." },
            { tag: "flash flag left out", typed: [], lacking: [], leftOut: ["flash"],
              text: "Не записано: Флэш память — устройство не выдало слова своей настройки. Сохраните ещё раз." },
            { tag: "both", typed: ["name"], lacking: ["name"], leftOut: ["flash"],
              text: "Ничего из введённого не записано: в устройстве нет значений полей Имя (поля отмечены). "
                    + "Не записано: Флэш память — устройство не выдало слова своей настройки. Сохраните ещё раз." },
            // The device was not told to keep what it holds: the part written may go too.
            { tag: "part written, not kept", typed: ["name", "power"], lacking: ["power"], leftOut: [], notKept: true,
              text: "Записано не всё: в устройстве нет значений полей Мощность (поля отмечены). Остальное записано. "
                    + "Сохранение записанного устройство не подтвердило; сохраните ещё раз." },
            { tag: "nothing typed written, not kept", typed: ["name"], lacking: ["name"], leftOut: [], notKept: true,
              text: "Ничего из введённого не записано: в устройстве нет значений полей Имя (поля отмечены)." }
        ]
    }

    function test_failedSaveText(data) {
        compare(Usb.failedSaveText(data.typed, data.lacking, data.leftOut, !!data.notKept), data.text)
    }

    // Not read back after a save, the device's replies tell what it did.
    function test_unreadSaveText_data() {
        var back = " Прочитать настройки заново не удалось: устройство не отвечает. Нажмите «Повторить»."
        return [
            { tag: "written and not", typed: ["name", "power"], commands: ["SET_CFG", "SET_SSID"], leftOut: [],
              text: "Устройство подтвердило запись полей: Имя. Запись полей Мощность не подтверждена (поля отмечены)." + back },
            { tag: "nothing typed, a write not confirmed", typed: [], commands: ["SET_CFG"], leftOut: [],
              text: "Устройство подтвердило не всю запись. Сохраните ещё раз." + back },
            { tag: "written, not kept", typed: ["ssid"], commands: ["SET_SSID"], leftOut: [], notKept: true,
              text: "Устройство подтвердило запись полей: Сеть (SSID, HEX). "
                    + "Сохранение записанного устройство не подтвердило; сохраните ещё раз." + back },
            { tag: "flash left out", typed: ["flash"], commands: ["SET_CFG", "SET_SSID", "SET_RADIO"], leftOut: ["flash"],
              text: "Не записано: Флэш память — устройство не выдало слова своей настройки. Сохраните ещё раз." + back }
        ]
    }

    function test_unreadSaveText(data) {
        compare(Usb.unreadSaveText(data.typed, Usb.fieldsOfCommands(data.commands, false), data.leftOut, !!data.notKept),
                data.text)
    }

    function test_fieldsOfCommands() {
        compare(Usb.fieldsOfCommands(["SET_CFG"], true), ["name"])
        compare(Usb.fieldsOfCommands(["SET_GPRS_SETTINGS", "SET_SAVE_TO_FLASH"], true), ["apn", "gprsUser", "gprsPwd"])
        verify(Usb.fieldsOfCommands(["SET_CFG"], false).indexOf("tempHigh") >= 0)
    }

    function test_networkIdsCompareAsNumbers() {
        verify(Usb.sameSsid("12ab", "000012AB"))
        verify(!Usb.sameSsid("12ab", "000012AC"))
        verify(!Usb.sameSsid("", "00000000"))
    }

    function test_shortNumber() {
        compare(Usb.shortNumber(2), "2")
        compare(Usb.shortNumber(23.44), "23.44")
        compare(Usb.shortNumber(-5.25), "-5.25")
        compare(Usb.shortNumber(23.439999999), "23.44")
    }

    function test_reportFileName_data() {
        return [
            { tag: "name and two days", name: "Sens01", model: "ZRX2", from: "01.01.2026 00:00", to: "02.01.2026 03:00",
              ext: "xlsx", file: "Sens01 01.01.2026-02.01.2026.xlsx" },
            { tag: "one day", name: "Sens01", model: "ZRX2", from: "01.01.2026 00:00", to: "01.01.2026 02:25",
              ext: "pdf", file: "Sens01 01.01.2026.pdf" },
            { tag: "no name: the model", name: "  ", model: "ZRX1", from: "01.01.2026 00:00", to: "01.01.2026 02:25",
              ext: "pdf", file: "ZRX1 01.01.2026.pdf" },
            { tag: "name a path cannot hold", name: "a/b:c*", model: "ZRX1", from: "01.01.2026 00:00",
              to: "01.01.2026 02:25", ext: "pdf", file: "a_b_c_ 01.01.2026.pdf" },
            { tag: "Cyrillic kept", name: "Склад", model: "ZRX1", from: "01.01.2026 00:00", to: "01.01.2026 02:25",
              ext: "xlsx", file: "Склад 01.01.2026.xlsx" }
        ]
    }

    function test_reportFileName(data) {
        compare(Usb.reportFileName(data.name, data.model, data.from, data.to, data.ext), data.file)
    }
}
