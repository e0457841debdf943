.pragma library
// Shared icon paths.

var APP = "qrc:/icon/corvane.png"
var TRANSPORT = "qrc:/tr_icon/truck.png"
var BEEP = "qrc:/audio/beep1.wav"
