.pragma library
.import "DefinesString.js" as Defines
.import "Strings.js" as Strings
// Device identification, radio texts and input checks of the USB screens.

var SENSOR_MODELS = ["ZRX1", "ZRX1B", "ZRX1C", "ZRX2", "ZRX2B", "ZRX2C"]
var MODEL_CODES = { "ZRX1": 2, "ZRX1B": 4, "ZRX1C": 6, "ZRX2": 8, "ZRX2B": 12, "ZRX2C": 14 }

function isBridge(idn) {
    return idn.indexOf("BRIDGE") >= 0
}

// The model name that the identification text contains, longest first so that ZRX1B is not read as ZRX1.
function sensorModel(idn) {
    var found = ""
    for (var i = 0; i < SENSOR_MODELS.length; ++i) {
        var m = SENSOR_MODELS[i]
        if (idn.indexOf(m) >= 0 && m.length > found.length)
            found = m
    }
    return found
}

// The sensors that keep written settings only once they are told to (the last command of a save).
function needsSaveToFlash(model) {
    return ["ZRX2", "ZRX2B", "ZRX2C"].indexOf(model) >= 0
}

function modelCode(type) {
    return MODEL_CODES.hasOwnProperty(type) ? MODEL_CODES[type] : 8
}

function hasHumidity(code) {
    return code === 2 || code === 4 || code === 6 || code === 8
}

function hasPressure(code) {
    return code === 2 || code === 4
}

// Radio letters of the device into the texts of the screen's lists, "" where unknown.
function regionText(letter) {
    return letter === "B" ? "РБ" : letter === "R" ? "РФ" : ""
}

function channelText(digit) {
    return ["1", "2", "3", "4"].indexOf(digit) >= 0 ? digit : ""
}

function powerText(letter) {
    return letter === "L" ? "низкая" : letter === "M" ? "средняя" : letter === "H" ? "высокая" : ""
}

function channelsFor(region) {
    return region === "РФ" ? Defines.CHANNELS_RU : Defines.CHANNELS_BY
}

function checkRadio(region, channel, power) {
    if (Defines.REGIONS.indexOf(region) < 0 || channelsFor(region).indexOf(channel) < 0
            || Defines.POWERS.indexOf(power) < 0)
        return Strings.tr(Strings.STR_BAD_RADIO)
    return ""
}

function checkSsid(text) {
    return /^[0-9A-Fa-f]{1,8}$/.test(text) ? "" : Strings.tr(Strings.STR_BAD_SSID)
}

// Two network id texts for the same number (the device reports eight digits).
function sameSsid(a, b) {
    var hex = /^[0-9A-Fa-f]{1,8}$/
    if (hex.test(a) && hex.test(b))
        return parseInt(a, 16) === parseInt(b, 16)
    return a === b
}

function checkName(text) {
    return text.length <= 6 ? "" : Strings.tr(Strings.STR_BAD_NAME)
}

// Printable ASCII: the bridge keeps its texts in fixed byte fields.
function checkAscii(label, text, maxLength) {
    return (/^[\x20-\x7E]*$/.test(text) && text.length <= maxLength)
            ? "" : Strings.tr(Strings.STR_BAD_TEXT).arg(label).arg(maxLength)
}

function toNumber(text) {
    var t = String(text).trim().replace(",", ".")
    if (!/^-?\d+(\.\d+)?$/.test(t))
        return NaN
    return Number(t)
}

// The device keeps a limit as a signed byte and hundredths.
function checkLimits(label, lowText, highText) {
    var low = toNumber(lowText)
    var high = toNumber(highText)
    if (isNaN(low) || isNaN(high) || low <= -129 || low >= 128 || high <= -129 || high >= 128)
        return Strings.tr(Strings.STR_BAD_LIMIT).arg(label)
    if (low > high)
        return Strings.tr(Strings.STR_BAD_LIMIT_ORDER).arg(label)
    return ""
}

function checkIntervals(measText, periodText) {
    var meas = toNumber(measText)
    if (isNaN(meas) || meas !== Math.floor(meas) || meas < 1 || meas > 255)
        return Strings.tr(Strings.STR_BAD_MEAS_INT)
    var period = toNumber(periodText)
    if (isNaN(period) || period !== Math.floor(period) || period < meas || period % meas !== 0
            || period / meas > 255)
        return Strings.tr(Strings.STR_BAD_PERIOD_SEND)
    return ""
}

// "dd.MM.yyyy hh:mm" as local time; null when the text is no such date.
function parsePeriod(text) {
    var m = /^(\d{2})\.(\d{2})\.(\d{4}) (\d{2}):(\d{2})$/.exec(String(text).trim())
    if (!m)
        return null
    var day = Number(m[1]), month = Number(m[2]), year = Number(m[3])
    // Years below 100 are taken as they stand, not as 19xx.
    var monthEnd = new Date(2000, 0, 1)
    monthEnd.setFullYear(year, month, 0)
    var daysInMonth = monthEnd.getDate()
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth || Number(m[4]) > 23 || Number(m[5]) > 59)
        return null
    var date = new Date(2000, 0, 1, Number(m[4]), Number(m[5]))
    date.setFullYear(year, month - 1, day)
    return date
}

// The codes of usbManager's error(n) that end a log read.
var LOG_SILENT = 3       // the device stopped answering; what was read is kept
var LOG_UNFINISHED = 4   // the log did not end; what was read is kept
var LOG_OTHER_DEVICE = 5 // another device is plugged in
var LOG_OTHER_RECORDS = 6 // the sensor answered with log blocks of another sensor
// The code of error(n) after a firmware write whose restart the bridge did not answer.
var FW_RESTART_UNCONFIRMED = 7
// The device stopped answering before any record of its log came; nothing was read.
var LOG_NOTHING_READ = 8
// The bridge no longer runs the version the image was chosen for; nothing was written.
var FW_OTHER_VERSION = 9

// A device log keeps its times as unsigned 32-bit seconds since 1970 (UTC).
var LOG_TIME_MIN = 0
var LOG_TIME_MAX = 4294967295

// Whether a well-formed period reaches beyond what a device log can hold.
function outOfLogRange(fromText, toText) {
    var from = parsePeriod(fromText)
    var to = parsePeriod(toText)
    return from !== null && to !== null
            && (from.getTime() < LOG_TIME_MIN * 1000 || to.getTime() > LOG_TIME_MAX * 1000)
}

function checkPeriod(fromText, toText) {
    var from = parsePeriod(fromText)
    var to = parsePeriod(toText)
    if (from === null || to === null || from.getTime() > to.getTime())
        return Strings.tr(Strings.STR_LOG_BAD_PERIOD)
    if (outOfLogRange(fromText, toText)) {
        var first = new Date(Math.ceil(LOG_TIME_MIN / 60) * 60 * 1000)
        var last = new Date(Math.floor(LOG_TIME_MAX / 60) * 60 * 1000)
        return Strings.tr(Strings.STR_LOG_OUT_OF_RANGE).arg(Qt.formatDateTime(first, Defines.PERIOD_FORMAT))
                .arg(Qt.formatDateTime(last, Defines.PERIOD_FORMAT))
    }
    return ""
}

// The caption of a device page's field by its key, for messages that name fields.
function fieldCaption(key) {
    var limit = function(quantity, end) {
        return Defines.tr(quantity) + " (" + Defines.tr(end).toLowerCase() + ")"
    }
    var plain = { name: Defines.LBL_NAME, region: Defines.LBL_REGION, channel: Defines.LBL_CHANNEL,
                  power: Defines.LBL_POWER, ssid: Defines.LBL_SSID, measInt: Defines.LBL_MEAS_INT,
                  periodSend: Defines.LBL_PERIOD_SEND, flash: Defines.LBL_FLASH, apn: Defines.LBL_APN,
                  gprsUser: Defines.LBL_USER, gprsPwd: Defines.LBL_PASSWORD, server: Defines.LBL_SERVER,
                  ussdBal: Defines.LBL_USSD_BAL, ussdNum: Defines.LBL_USSD_NUM, companyName: Defines.LBL_COMPANY_NAME,
                  companyPhone: Defines.LBL_COMPANY_PHONE, companyUnp: Defines.LBL_COMPANY_UNP,
                  companyAddr: Defines.LBL_COMPANY_ADDR }
    if (plain.hasOwnProperty(key))
        return Defines.tr(plain[key])
    var limits = { tempLow: [Defines.LBL_TEMP, Defines.LBL_LOW], tempHigh: [Defines.LBL_TEMP, Defines.LBL_HIGH],
                   humLow: [Defines.LBL_HUM, Defines.LBL_LOW], humHigh: [Defines.LBL_HUM, Defines.LBL_HIGH],
                   presLow: [Defines.LBL_PRES, Defines.LBL_LOW], presHigh: [Defines.LBL_PRES, Defines.LBL_HIGH] }
    if (limits.hasOwnProperty(key))
        return limit(limits[key][0], limits[key][1])
    return key
}

// The captions of fields by their keys, as one list for a message.
function fieldCaptions(keys) {
    return keys.map(fieldCaption).join(", ")
}

// What a save that did not go through whole left in the device. typed: the
// fields that differed from the device before the save; lacking: those the
// device lacks after it; leftOut: fields the link did not write at all;
// notKept: the device keeps settings only once told to, and did not confirm it.
function failedSaveText(typed, lacking, leftOut, notKept) {
    var parts = []
    if (lacking.length > 0) {
        var nothing = typed.length > 0 && typed.every(function(key) { return lacking.indexOf(key) >= 0 })
        parts.push(Strings.tr(nothing ? Strings.STR_USB_SAVE_NOTHING : Strings.STR_USB_SAVE_PARTIAL)
                   .arg(fieldCaptions(lacking)))
        if (notKept && !nothing)
            parts.push(Strings.tr(Strings.STR_USB_WRITTEN_NOT_KEPT))
    }
    if (leftOut.length > 0)
        parts.push(Strings.tr(Strings.STR_USB_NOT_WRITTEN).arg(fieldCaptions(leftOut)))
    if (parts.length === 0)
        parts.push(Strings.tr(Strings.STR_USB_SAVE_UNCONFIRMED))
    return parts.join(" ")
}

// The fields of a device page that the write commands carry (bridge: of the bridge page).
function fieldsOfCommands(commands, bridge) {
    var radio = ["region", "channel", "power"]
    var sensorFields = { SET_CFG: ["name", "tempLow", "tempHigh", "humLow", "humHigh", "presLow", "presHigh",
                                   "measInt", "periodSend"],
                         SET_DEV_CFG: ["flash"], SET_SSID: ["ssid"], SET_RADIO: radio }
    var bridgeFields = { SET_CFG: ["name"], SET_RADIO: radio, SET_SSID: ["ssid"],
                         SET_GPRS_SETTINGS: ["apn", "gprsUser", "gprsPwd"], SET_USSD_REQUESTS: ["ussdBal", "ussdNum"],
                         SET_SERVER_ADDR: ["server"] }
    var map = bridge ? bridgeFields : sensorFields
    var keys = []
    commands.forEach(function(c) { keys = keys.concat(map[c] || []) })
    return keys
}

// What a save did, told by the device's replies to its writes, when the device could not be
// read back after it. typed: the fields that differed before the save; confirmed: the fields of
// the writes the device confirmed; leftOut, notKept: as for failedSaveText.
function unreadSaveText(typed, confirmed, leftOut, notKept) {
    var written = typed.filter(function(key) { return confirmed.indexOf(key) >= 0 })
    var open = typed.filter(function(key) { return confirmed.indexOf(key) < 0 && leftOut.indexOf(key) < 0 })
    var parts = []
    if (written.length > 0)
        parts.push(Strings.tr(Strings.STR_USB_FIELDS_CONFIRMED).arg(fieldCaptions(written)))
    if (open.length > 0)
        parts.push(Strings.tr(Strings.STR_USB_FIELDS_UNCONFIRMED).arg(fieldCaptions(open)))
    if (leftOut.length > 0)
        parts.push(Strings.tr(Strings.STR_USB_NOT_WRITTEN).arg(fieldCaptions(leftOut)))
    if (notKept && written.length > 0)
        parts.push(Strings.tr(Strings.STR_USB_WRITTEN_NOT_KEPT))
    if (parts.length === 0)
        parts.push(Strings.tr(Strings.STR_USB_SAVE_NOT_ALL_CONFIRMED))
    parts.push(Strings.tr(Strings.STR_USB_READ_BACK_FAILED))
    return parts.join(" ")
}

// The parts of a whole read that the device did not tell ("companyInfo", "companyAddr"), said by
// the fields that show them; "" when it told every part.
function unreadPartsText(parts) {
    var fields = { companyInfo: ["companyName", "companyPhone", "companyUnp"], companyAddr: ["companyAddr"] }
    var keys = []
    var unread = parts || []
    unread.forEach(function(part) { keys = keys.concat(fields[part] || [part]) })
    return keys.length > 0 ? Strings.tr(Strings.STR_USB_COMPANY_UNREAD).arg(fieldCaptions(keys)) : ""
}

function paramName(code) {
    var label = code === "T" ? Defines.LBL_TEMP : code === "H" ? Defines.LBL_HUM : code === "P" ? Defines.LBL_PRES : ""
    return label !== "" ? Defines.tr(label) : code
}

// What a saved PDF lacks when chart pictures could not be saved for it: the quantities left
// out ("T", "H", "P") and the first picture's file and reason; "" when none was.
function chartsLeftOut(left, error) {
    if (!left || left.length === 0)
        return ""
    return Strings.tr(Strings.STR_REPORT_CHARTS_LEFT_OUT).arg(left.map(paramName).join(", ")).arg(error)
}

// A limit as the device keeps it, without trailing zeros: 2, 23.44, -5.25.
function shortNumber(value) {
    return String(Number(Number(value).toFixed(2)))
}

// The length of an excursion from its two period texts: "45 мин", "2 ч 05 мин", "3 д 4 ч 05 мин";
// "" when either text is no time or the end comes before the start.
function durationText(exitText, entryText) {
    var exit = parsePeriod(exitText)
    var entry = parsePeriod(entryText)
    if (exit === null || entry === null || entry.getTime() < exit.getTime())
        return ""
    var minutes = Math.round((entry.getTime() - exit.getTime()) / 60000)
    var days = Math.floor(minutes / 1440)
    var hours = Math.floor(minutes % 1440 / 60)
    var rest = minutes % 60
    var text = (rest < 10 && (hours > 0 || days > 0) ? "0" : "") + rest + " " + Defines.tr(Defines.UNIT_MIN)
    if (hours > 0 || days > 0)
        text = hours + " " + Defines.tr(Defines.UNIT_HOUR) + " " + text
    if (days > 0)
        text = days + " " + Defines.tr(Defines.UNIT_DAY) + " " + text
    return text
}

// The file name a log report is first offered under: the sensor's name (its model
// when it has none) and the period's days, with the report's extension. Characters
// a file name cannot hold become "_".
function reportFileName(name, model, fromText, toText, extension) {
    var base = String(name).trim() !== "" ? String(name).trim() : String(model)
    base = base.replace(/[\\\/:*?"<>|\x00-\x1f]/g, "_")
    var from = String(fromText).split(" ")[0]
    var to = String(toText).split(" ")[0]
    var days = from === to ? from : from + "-" + to
    return (base !== "" ? base + " " : "") + days + "." + extension
}

// Opens the comment dialog of excursion e with its stored comment. A comment that
// cannot be read is said on the banner instead: an empty dialog would write over it.
// named: what the dialog names before the quantity and times ("" for none); saidBefore:
// what the last call said, taken back by a good read. Returns what is said now.
function openExcursionComment(report, dialog, banner, e, named, saidBefore) {
    dialog.excursionId = e.id
    dialog.sensorId = e.sensor
    dialog.param = e.param
    dialog.info = named + paramName(e.param) + ": " + e.exit + " \u2014 " + (e.entry !== "" ? e.entry : "\u2026")
    var stored = report.readReportComment(e.id, e.sensor, e.param)
    if (stored.error !== "") {
        var said = Strings.tr(Strings.STR_COMMENT_NOT_OPENED).arg(stored.error)
        banner.show(said, "error")
        return said
    }
    if (saidBefore !== "" && banner.text === saidBefore)
        banner.show("")
    dialog.text = stored.text
    dialog.open()
    return ""
}
