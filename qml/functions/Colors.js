.pragma library
// Shared colours of both editions. The neutral ones follow the Material theme:
// pass true for the dark theme.

var PRIMARY = "#1565C0"
var ACCENT = "#FDA700"
var ERROR = "#C62828"
var SUCCESS = "#2E7D32"
var HEADER_TEXT = "#FFFFFF"

function page(dark) { return dark ? "#303030" : "#F0F3F6" }
function card(dark) { return dark ? "#3A3A3A" : "#FFFFFF" }
function border(dark) { return dark ? "#4F4F4F" : "#DCE2E8" }
function text(dark) { return dark ? "#EEEEEE" : "#212121" }
function muted(dark) { return dark ? "#B0B0B0" : "#5E6A77" }
function rowAlt(dark) { return dark ? "#353535" : "#F6F8FA" }
function title(dark) { return dark ? "#90CAF9" : PRIMARY }
// Texts of a failure or a success, also on their message's tint.
function error(dark) { return dark ? "#EF9A9A" : "#B71C1C" }
function success(dark) { return dark ? "#A5D6A7" : "#1B5E20" }
// The style's accent: links, dialog buttons, tabs, focused fields; light on the
// dark theme's surfaces. Filled (highlighted) buttons keep PRIMARY under their white text.
function accent(dark) { return dark ? "#90CAF9" : PRIMARY }
// The layer behind a modal dialog: it darkens the page in either theme.
function dim(dark) { return dark ? Qt.rgba(0, 0, 0, 0.6) : Qt.rgba(0, 0, 0, 0.32) }

// Tinted background of a message of the given kind ("info", "ok", "error").
function tint(kind, dark) {
    var a = dark ? 0.25 : 0.10
    if (kind === "error")
        return Qt.rgba(0.78, 0.16, 0.16, a)
    if (kind === "ok")
        return Qt.rgba(0.18, 0.49, 0.20, a)
    return Qt.rgba(0.33, 0.43, 0.48, a)
}

// Colours of the chart items
function chartText(dark) { return dark ? "#E0E0E0" : "#37474F" }
function chartAxis(dark) { return dark ? "#616161" : "#CFD8DC" }
function chartBackground(dark) { return card(dark) }
