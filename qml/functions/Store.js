.pragma library
.import "Usb.js" as Usb
// Rules of the store side's pages: the sensor cards and the sensor settings' checks.

var PERIOD_FORMAT = "dd.MM.yyyy hh:mm"
// A time the store never read: "no reading yet".
var NO_TIME = 4294967295

// The store's model codes into the model names.
function modelName(code) {
    var names = { 2: "ZRX1", 4: "ZRX1B", 6: "ZRX1C", 8: "ZRX2", 12: "ZRX2B", 14: "ZRX2C" }
    return names.hasOwnProperty(code) ? names[code] : ""
}

// The model line a store model code belongs to: 1 for the first, 2 for the second, 0 for none.
function modelLine(code) {
    return code <= 6 ? 1 : code > 7 ? 2 : 0
}

// The tick a box over cards ([{type, checked}]) shows: Qt.Unchecked (0) when none of them
// is checked, Qt.PartiallyChecked (1) when some, Qt.Checked (2) when all; line 0 takes
// every card, 1 or 2 the cards of that model line.
function tickState(cards, line) {
    var all = 0, on = 0
    for (var i = 0; i < cards.length; ++i) {
        if (line !== 0 && modelLine(cards[i].type) !== line)
            continue
        ++all
        if (cards[i].checked)
            ++on
    }
    return on === 0 ? 0 : on === all ? 2 : 1
}

// The list's columns as the cards take them.
var CARD_COLUMNS = {
    "idSens": "vSENS_ID", "name": "vSENS_NAME", "uid": "vSENS_UID", "type": "vSENS_TYPE", "time": "vSENS_TIME",
    "temp": "vSENS_TEMP", "hum": "vSENS_HUM", "pres": "vSENS_PRES", "battery": "vSENS_BAT",
    "tempLow": "vSENS_TEMP_L", "tempHigh": "vSENS_TEMP_H", "humLow": "vSENS_HUM_L", "humHigh": "vSENS_HUM_H",
    "presLow": "vSENS_PRES_L", "presHigh": "vSENS_PRES_H", "applied": "vSENS_APPLY_SETTINGS",
    "measInt": "vSENS_MEAS_INT", "txInt": "vSENS_TX_INT", "signal": "vSENS_TX_SNR"
}

// Every card of the list, in the list's order, with its check mark. Each
// column is read once: a read copies the whole vector.
function cards(model) {
    var columns = {}
    for (var key in CARD_COLUMNS)
        columns[key] = model[CARD_COLUMNS[key]]
    var checks = model.mapChecked
    var out = []
    for (var i = 0; i < columns.idSens.length; ++i) {
        var c = {}
        for (key in columns)
            c[key] = columns[key][i]
        c.checked = checks[String(c.idSens)] === true
        out.push(c)
    }
    return out
}

function outside(value, low, high) {
    return value < low || value > high
}

// Which of the card's last values lie outside its limits, by what its model measures.
function excursions(c) {
    return {
        "temp": outside(c.temp, c.tempLow, c.tempHigh),
        "hum": Usb.hasHumidity(c.type) && outside(c.hum, c.humLow, c.humHigh),
        "pres": Usb.hasPressure(c.type) && outside(c.pres, c.presLow, c.presHigh)
    }
}

// A card that has read something and left its limits.
function hasExcursion(c) {
    if (c.time === NO_TIME)
        return false
    var e = excursions(c)
    return e.temp || e.hum || e.pres
}

// An alert limit as the store takes it: "" for none, else the number's own
// text (a decimal comma read as a point); null when it is no number.
function alertText(text) {
    var t = String(text).trim()
    if (t === "")
        return ""
    var n = Usb.toNumber(t)
    return isNaN(n) || Math.abs(n) > 9999 ? null : String(n)
}

// A list that a C++ signal brought, as a JavaScript array: a view given the
// list itself as its model draws no row.
function array(list) {
    var out = []
    for (var i = 0; i < list.length; ++i)
        out.push(list[i])
    return out
}

// What reads that failed could not read, one sentence per reason: `failures`
// ([{what, reason}], in the order met) into `template`, which takes the parts
// joined (%1) and the reason (%2).
function readFailures(template, failures) {
    var groups = []
    for (var i = 0; i < failures.length; ++i) {
        var group = null
        for (var j = 0; j < groups.length; ++j)
            if (groups[j].reason === failures[i].reason)
                group = groups[j]
        if (!group) {
            group = { reason: failures[i].reason, whats: [] }
            groups.push(group)
        }
        group.whats.push(failures[i].what)
    }
    return groups.map(function(g) { return template.arg(g.whats.join(", ")).arg(g.reason) }).join(" ")
}

// The names of the sensors `ids` for an event-log entry, as the sensor list
// gives them; `own` ([{id, name, uid}], the page's own list) names them while
// the sensor list, which the main page fills, does not hold them.
function sensorNames(listModel, ids, own) {
    var names = listModel.getListName(ids)
    if (names !== "" || ids.length === 0)
        return names
    var parts = []
    for (var i = 0; i < own.length; ++i)
        if (ids.indexOf(own[i].id) >= 0)
            parts.push(own[i].name + "(" + own[i].uid + ")")
    return parts.join(",")
}

// Where each marker's name is drawn on a room's plan so that no name covers
// another name or another marker: "below" its marker, else "above", else ""
// (shown only while the marker is pointed at). `boxes` are [{x, y, w, h}]:
// the marker's centre and its name's size, in drawn pixels, in drawing order.
function labelPlaces(boxes, radius) {
    var taken = []
    var overlaps = function(a, b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h
    }
    var free = function(r, own) {
        for (var i = 0; i < taken.length; ++i)
            if (overlaps(r, taken[i]))
                return false
        for (var j = 0; j < boxes.length; ++j) {
            var m = { x: boxes[j].x - radius, y: boxes[j].y - radius, w: 2 * radius, h: 2 * radius }
            if (j !== own && overlaps(r, m))
                return false
        }
        return true
    }
    var places = []
    for (var i = 0; i < boxes.length; ++i) {
        var b = boxes[i]
        var below = { x: b.x - b.w / 2, y: b.y + radius, w: b.w, h: b.h }
        var above = { x: b.x - b.w / 2, y: b.y - radius - b.h, w: b.w, h: b.h }
        var place = free(below, i) ? below : free(above, i) ? above : null
        if (place)
            taken.push(place)
        places.push(place === below ? "below" : place === above ? "above" : "")
    }
    return places
}
