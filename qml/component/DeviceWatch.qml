import QtQuick 2.15

// Watches the plugged device while its screen is shown and the link is idle:
// tells when it is gone, back, or replaced by another device.
Item {
    id: watch
    property bool active: false
    property string expected: ""
    // When set, a device of the expected line with another UID counts as another device.
    property string expectedUid: ""
    property bool connected: true
    property alias interval: timer.interval
    signal lost()
    signal returned()
    signal replaced(string idn)
    // Another device of the same line; said once for each UID seen. The page
    // sets `connected` back when it takes that device as its own.
    signal otherPlugged(string uid)

    Timer {
        id: timer
        interval: 2000
        repeat: true
        // The link object goes before the window at exit.
        running: watch.active && (usbManager ? usbManager.fCheckUsb : false)
        onTriggered: watch.check()
    }

    // Whether the last check found any device at all.
    property bool plugged: true
    // The other UID said last.
    property string otherUid: ""

    function check() {
        var idn = usbManager.getIDN()
        var wasPlugged = plugged
        plugged = idn !== ""
        if (idn === "") {
            connected = false
            otherUid = ""
            if (wasPlugged)
                lost()
            return
        }
        if (idn !== expected) {
            // The expected device, seen again, has returned.
            connected = false
            replaced(idn)
            return
        }
        // A sensor of the same model swapped in between two checks has the same identification text.
        var uid = expectedUid !== "" ? usbManager.getUID() : ""
        if (uid !== "" && uid !== expectedUid) {
            connected = false
            if (uid !== otherUid) {
                otherUid = uid
                otherPlugged(uid)
            }
            return
        }
        otherUid = ""
        if (!connected) {
            connected = true
            returned()
        }
    }
}
