.pragma library
.import "Usb.js" as Usb
.import "DefinesString.js" as Defines
// Rules of the transport side's pages.

// One rule for MACs, whoever wrote them: letter case and surrounding blanks do not count.
function sameMac(a, b) {
    return String(a).trim().toUpperCase() === String(b).trim().toUpperCase()
}

// The time the server's lists give a sensor that has never reported.
var NO_TIME = 4294967295

function hasReading(time) {
    return time !== NO_TIME
}

// A sensor's last reading, of the quantities its model measures: "4.5 °C, 50 %".
function readingText(type, temp, hum, pres) {
    var parts = [temp + " " + Defines.tr(Defines.UNIT_TEMP)]
    if (Usb.hasHumidity(type))
        parts.push(hum + " " + Defines.tr(Defines.UNIT_HUM))
    if (Usb.hasPressure(type))
        parts.push(pres + " " + Defines.tr(Defines.UNIT_PRES))
    return parts.join(", ")
}

// The sensor list gives a station without a name as "...".
function listedName(name) {
    return name === "..." ? "" : name
}

// A station as the sensor pages name it: "Name (MAC)", or what of the two there is.
function stationText(name, mac) {
    if (name !== "" && mac !== "")
        return name + " (" + mac + ")"
    return name !== "" ? name : mac
}

// The time of a reading as the transport pages show it.
function timeText(time) {
    return Qt.formatDateTime(new Date(time * 1000), "hh:mm:ss dd.MM.yyyy")
}
