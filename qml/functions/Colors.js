.pragma library
// Shared colours of both editions.

var PRIMARY = "#1565C0"
var ACCENT = "#FDA700"
var ERROR = "#C62828"
var HEADER_TEXT = "#FFFFFF"
