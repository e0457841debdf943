import QtQuick 2.15

// Watches the plugged device while its screen is shown and the link is idle:
// tells when it is gone, back, or replaced by another device.
Item {
    id: watch
    property bool active: false
    property string expected: ""
    property bool connected: true
    property alias interval: timer.interval
    signal lost()
    signal returned()
    signal replaced(string idn)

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

    function check() {
        var idn = usbManager.getIDN()
        var wasPlugged = plugged
        plugged = idn !== ""
        if (idn === "") {
            connected = false
            if (wasPlugged)
                lost()
        } else if (idn !== expected) {
            // The expected device, seen again, has returned.
            connected = false
            replaced(idn)
        } else if (!connected) {
            connected = true
            returned()
        }
    }
}
