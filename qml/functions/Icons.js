.pragma library
// Shared icon paths; the images go through the program's icon provider.

var APP = "image://icons/icon/corvane.png"
var SENSOR = "image://icons/icon/sensor.png"
var BRIDGE = "image://icons/icon/bridge.png"
var USB = "image://icons/icon/usb.png"
var TRANSPORT = "image://icons/tr_icon/truck.png"
var BEEP = "qrc:/audio/beep1.wav"
