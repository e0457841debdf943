import QtQuick 2.15
import QtTest 1.15

// The scan screen opens the screen that fits the plugged device.
TestCase {
    id: tc
    name: "ScanScreen"
    when: windowShown

    function init() {
        sim.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        compare(sim.warnings(), [])
    }

    SignalSpy {
        id: pollSpy
        signalName: "triggered"
    }

    // Lets the scan poll the device once more, then the caller looks at what it did.
    function awaitPoll(scan) {
        pollSpy.target = findChild(scan, "pollTimer")
        pollSpy.clear()
        pollSpy.wait(3000)
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, tc)
        verify(window)
        return window
    }

    function test_deviceOpensItsScreen_data() {
        return [
            { tag: "first-line sensor", plug: function() { sim.plugSensor("ZRX1B") }, page: "NAME_USB_SENSOR", idn: "ZRX1B" },
            { tag: "second-line sensor", plug: function() { sim.plugSensor("ZRX2C") }, page: "NAME_USB_SENSOR", idn: "ZRX2C" },
            { tag: "bridge", plug: function() { sim.plugBridge() }, page: "NAME_USB_BRIDGE", idn: "BRIDGE" }
        ]
    }

    function test_deviceOpensItsScreen(data) {
        var window = openWindow()
        var stack = findChild(window.contentItem, "stack")
        var scan = stack.currentItem
        compare(scan.objectName, "NAME_USB_SCAN")
        // Nothing plugged: the scan goes on and says so.
        awaitPoll(scan)
        compare(stack.depth, 1)
        compare(findChild(scan, "scanStatus").text, "Поиск устройства…")
        verify(findChild(scan, "pollTimer").running)

        data.plug()
        tryCompare(stack, "depth", 2, 3000)
        compare(stack.currentItem.objectName, data.page)
        compare(stack.currentItem.idn, data.idn)
        // The device screen has the link to itself.
        tryCompare(findChild(scan, "pollTimer"), "running", false)
    }

    function test_unknownDeviceIsNamedNotOpened() {
        sim.plugOther("THERMO-X")
        var window = openWindow()
        var stack = findChild(window.contentItem, "stack")
        var status = findChild(stack.currentItem, "scanStatus")
        tryCompare(status, "text", "Подключено неизвестное устройство: THERMO-X", 3000)
        awaitPoll(stack.currentItem)
        compare(stack.depth, 1)
        // Made only when first shown.
        var open = findChild(stack.currentItem, "openButton")
        verify(!open || !open.visible)
    }

    function test_backToScanDoesNotReopenUntilReplugged() {
        sim.plugSensor("ZRX2")
        var window = openWindow()
        var stack = findChild(window.contentItem, "stack")
        var scan = stack.get(0)
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)

        window.goBack()
        tryCompare(stack, "depth", 1)
        tryCompare(findChild(scan, "scanStatus"), "text", "Подключено: Датчик ZRX2", 3000)
        compare(findChild(scan, "scanTitle").text, "Устройство подключено")
        awaitPoll(scan)
        compare(stack.depth, 1)
        var open = findChild(scan, "openButton")
        verify(open.visible)

        sim.unplug()
        tryCompare(findChild(scan, "scanStatus"), "text", "Поиск устройства…", 3000)
        sim.plugBridge()
        tryCompare(stack, "depth", 2, 3000)
        compare(stack.currentItem.objectName, "NAME_USB_BRIDGE")
    }

    function test_openButtonReopensTheDevice() {
        sim.plugSensor("ZRX2")
        var window = openWindow()
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        window.goBack()
        tryCompare(stack, "busy", false)
        var open = findChild(stack.currentItem, "openButton")
        tryCompare(open, "visible", true, 3000)
        mouseClick(open)
        tryCompare(stack, "depth", 2)
        compare(stack.currentItem.objectName, "NAME_USB_SENSOR")
    }
}
