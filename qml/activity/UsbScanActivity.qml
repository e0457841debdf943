import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Icons.js" as Icons
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// Asks for the identification once a second while the link is idle and
// opens the sensor or bridge screen for a newly plugged device.
Page {
    id: page
    objectName: "NAME_USB_SCAN"
    title: Defines.tr(Defines.NAME_USB_SCAN)

    // What the last poll found; a device screen opens when this changes to a known device.
    property string idn: ""
    property bool shown: StackView.status === StackView.Active
    // The link object goes before the window at exit.
    readonly property bool linkIdle: usbManager ? usbManager.fCheckUsb : false
    readonly property bool dark: Material.theme === Material.Dark

    signal openSensor(string idn)
    signal openBridge(string idn)

    background: Rectangle { color: Colors.page(page.dark) }

    Timer {
        id: pollTimer
        objectName: "pollTimer"
        interval: 1000
        repeat: true
        running: page.shown && page.linkIdle
        onTriggered: page.poll()
    }

    onShownChanged: if (shown) Qt.callLater(poll)

    function poll() {
        if (!shown || !linkIdle)
            return
        var found = usbManager.getIDN()
        var changed = found !== idn
        idn = found
        if (changed)
            openKnown()
    }

    function known() {
        return Usb.isBridge(idn) || Usb.sensorModel(idn) !== ""
    }

    function openKnown() {
        if (Usb.isBridge(idn))
            openBridge(idn)
        else if (Usb.sensorModel(idn) !== "")
            openSensor(idn)
    }

    function deviceText() {
        if (Usb.isBridge(idn))
            return Strings.tr(Strings.STR_USB_FOUND).arg(Defines.tr(Defines.DEV_BRIDGE)).arg(idn)
        if (Usb.sensorModel(idn) !== "")
            return Strings.tr(Strings.STR_USB_FOUND).arg(Defines.tr(Defines.DEV_SENSOR)).arg(idn)
        return Strings.tr(Strings.STR_USB_UNKNOWN).arg(idn)
    }

    Pane {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        padding: 32
        background: Rectangle {
            color: Colors.card(page.dark)
            radius: 8
            border.color: Colors.border(page.dark)
        }

        // A column and a row rather than layouts: the first screen then needs no layout module.
        Column {
            width: parent.width
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: page.idn === "" ? Icons.USB
                                        : Usb.isBridge(page.idn) ? Icons.BRIDGE : Icons.SENSOR
                sourceSize.width: 96
                sourceSize.height: 96
            }
            Label {
                objectName: "scanTitle"
                width: parent.width
                text: page.known() ? Strings.tr(Strings.STR_USB_CONNECTED) : Strings.tr(Strings.STR_USB_PLUG)
                font.pixelSize: 20
                wrapMode: Label.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Colors.text(page.dark)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    running: page.idn === ""
                    visible: running
                    width: 32
                    height: 32
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "scanStatus"
                    text: page.idn === "" ? (page.linkIdle ? Strings.tr(Strings.STR_USB_SEARCHING)
                                                                  : Strings.tr(Strings.STR_USB_WAIT_BUSY))
                                          : page.deviceText()
                    // The device names itself: never read as markup.
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: page.idn !== "" && !page.known() ? Colors.error(page.dark) : Colors.muted(page.dark)
                }
            }
            LazyShown {
                anchors.horizontalCenter: parent.horizontalCenter
                shown: page.known()
                sourceComponent: Button {
                    objectName: "openButton"
                    text: Defines.tr(Defines.BTN_OPEN)
                    highlighted: true
                    Material.accent: Colors.PRIMARY
                    onClicked: page.openKnown()
                }
            }
        }
    }
}
