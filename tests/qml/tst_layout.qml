import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// The device screens at the smallest window and at a common laptop size:
// nothing cut off, nothing overlapping, charts tall enough for their axes.
TestCase {
    id: tc
    name: "Layout"
    when: windowShown

    // 01.01.2026 00:00 UTC; the tests run in UTC.
    readonly property double t0: 1767225600
    property var window: null

    function init() {
        sim.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        window = null
        compare(sim.warnings(), [])
    }

    function sizes() {
        return [
            { tag: "960x640", width: 960, height: 640 },
            { tag: "1200x700", width: 1200, height: 700 }
        ]
    }

    function openWindow(data) {
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc, { width: data.width, height: data.height })
        tryCompare(window, "width", data.width)
        tryCompare(window, "height", data.height)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        tryCompare(stack.currentItem, "answered", true)
        return stack
    }

    function rectIn(item, other) {
        var p = item.mapToItem(other, 0, 0)
        return { x: p.x, y: p.y, width: item.width, height: item.height }
    }

    function verifyInside(item, outer, what) {
        // An item drawn nowhere would lie "inside" anything.
        verify(item.visible && item.width > 0 && item.height > 0, what + " is not shown")
        var r = rectIn(item, outer)
        verify(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= outer.width + 0.5 && r.y + r.height <= outer.height + 0.5,
               what + " at " + JSON.stringify(r) + " within " + outer.width + "x" + outer.height)
    }

    // Visible children of a row, left to right, none reaching into the next.
    function verifyNoOverlap(row, what) {
        var kids = []
        for (var i = 0; i < row.children.length; ++i) {
            if (row.children[i].visible && row.children[i].width > 0)
                kids.push(row.children[i])
        }
        kids.sort(function(a, b) { return a.x - b.x })
        for (var k = 1; k < kids.length; ++k)
            verify(kids[k - 1].x + kids[k - 1].width <= kids[k].x + 0.5, what + ": item " + k + " overlaps its left neighbour")
    }

    function test_logScreen_data() { return sizes() }

    function test_logScreen(data) {
        sim.plugSensor("ZRX1")
        var records = []
        for (var i = 0; i < 48; ++i)
            records.push({ time: t0 + i * 1800, temp: 4 + i % 5, hum: 40 + i % 7, pres: 99 + i % 3 })
        sim.writeLog(records)
        var stack = openWindow(data)
        mouseClick(findChild(stack.currentItem, "logButton"))
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryCompare(page, "answered", true)

        var card = findChild(page, "periodCard")
        var button = findChild(page, "downloadButton")
        verifyInside(card, page, "the period card")
        verifyInside(button, card, "the download button")
        verifyNoOverlap(findChild(page, "periodRow"), "the period row")

        // A message in the banner moves nothing: the button stays under the pointer.
        var banner = findChild(page, "banner")
        var before = button.mapToItem(page, 0, 0).y
        banner.show("", "info")
        compare(button.mapToItem(page, 0, 0).y, before)
        banner.show("Длинное сообщение, которое не помещается в одну строку баннера на узком окне программы, "
                    + "совсем не помещается, даже если окно будет широким, потому что текст очень длинный", "error")
        compare(button.mapToItem(page, 0, 0).y, before)
        verifyInside(banner, page, "the banner")

        mouseClick(button)
        tryCompare(page, "downloading", false, 5000)
        compare(page.rows.length, 48)

        var charts = ["tempChart", "humChart", "presChart"]
        for (var c = 0; c < charts.length; ++c) {
            var panel = findChild(page, charts[c])
            tryCompare(panel, "hasData", true)
            verify(panel.height >= 200, charts[c] + " is " + panel.height + " px high")
            verifyInside(panel.plot, panel, charts[c] + "'s axes")
            verifyInside(findChild(panel, "legend"), panel, charts[c] + "'s legend")
            verify(rectIn(panel, page).x + panel.width <= page.width, charts[c] + " is cut off at the right")
        }
        // Three charts do not fit at once: the page scrolls to them.
        var scroll = findChild(page, "scroll")
        verify(scroll.contentHeight > scroll.height)

        // The table and the excursions take the rest of the window.
        findChild(page, "tabs").currentIndex = 1
        tryVerify(function() { return scroll.contentHeight <= scroll.height }, 1000,
                  "the table scrolls: " + scroll.contentHeight + " in " + scroll.height)
        findChild(page, "tabs").currentIndex = 2
        var list = findChild(page, "excursions")
        tryCompare(list, "visible", true)
        tryVerify(function() { return scroll.contentHeight <= scroll.height }, 1000,
                  "the excursions scroll: " + scroll.contentHeight + " in " + scroll.height)
        tryVerify(function() { return rectIn(list, page).y + list.height <= page.height },
                  1000, "the excursion list runs below the window: " + JSON.stringify(rectIn(list, page))
                  + " in " + page.height + ", content " + scroll.contentHeight + ", y " + scroll.contentItem.contentY)
    }

    function test_settingsScreens_data() {
        var rows = []
        var s = sizes()
        for (var i = 0; i < s.length; ++i) {
            rows.push({ tag: "sensor " + s[i].tag, device: "ZRX1", width: s[i].width, height: s[i].height })
            rows.push({ tag: "bridge " + s[i].tag, device: "BRIDGE", width: s[i].width, height: s[i].height })
        }
        return rows
    }

    function test_settingsScreens(data) {
        if (data.device === "BRIDGE")
            sim.plugBridge()
        else
            sim.plugSensor(data.device)
        var stack = openWindow(data)
        var page = stack.currentItem
        verifyInside(findChild(page, "saveButton"), window.contentItem, "the save button")
        verifyInside(findChild(page, "rereadButton"), window.contentItem, "the read button")
        verifyInside(findChild(page, "banner"), page, "the banner")
        var scroll = findChild(page, "scroll")
        var body = scroll.contentChildren[0]
        verify(body.width <= scroll.width, "the cards are wider than the page")
        // Every field of the cards lies within the page's width.
        var fields = ["nameField", "regionBox", "channelBox", "powerBox", "ssidField"]
        for (var i = 0; i < fields.length; ++i) {
            var f = findChild(page, fields[i])
            verify(rectIn(f, page).x + f.width <= page.width, fields[i] + " is cut off at the right")
        }
        // Cards below the fold: the scroll bar stays drawn, inside the page.
        var bar = scroll.ScrollBar.vertical
        if (scroll.contentHeight > scroll.availableHeight) {
            verify(bar.visible && bar.contentItem.opacity > 0.5 && bar.contentItem.width > 0, "no scroll bar is drawn")
            verifyInside(bar.contentItem, page, "the scroll bar's handle")
        } else {
            verify(data.width === 1200, "the page fits at " + data.tag)
        }
    }
}
