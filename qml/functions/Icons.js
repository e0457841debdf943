.pragma library
// Shared icon paths.

var APP = "qrc:/icon/corvane.png"
var SENSOR = "qrc:/icon/sensor.png"
var BRIDGE = "qrc:/icon/bridge.png"
var USB = "qrc:/icon/usb.png"
var TRANSPORT = "qrc:/tr_icon/truck.png"
var BEEP = "qrc:/audio/beep1.wav"
