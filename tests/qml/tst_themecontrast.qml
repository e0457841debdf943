import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import "qrc:/functions/Colors.js" as Colors

// Text keeps a contrast of 4.5:1 in both themes: every text drawn on the USB
// edition's screens and dialogs, over what lies under it, in the program's
// window with its theme and colours; a dialog's dim layer darkens the page in
// either theme.
TestCase {
    id: tc
    name: "ThemeContrast"
    when: windowShown

    property var window: null
    property int textsChecked: 0

    function cleanup() {
        iniASettings.setTheme("light")
        if (window)
            window.close()
        window = null
    }

    function openWindow(dark) {
        iniASettings.setTheme(dark ? "dark" : "light")
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        compare(window.Material.theme === Material.Dark, dark)
        return window
    }

    // A colour given as text or colour.
    function col(c) {
        return Qt.lighter(c, 1.0)
    }

    // Opaque colour of c drawn over the opaque colour under.
    function over(c, under) {
        c = col(c)
        under = col(under)
        var a = c.a
        return Qt.rgba(c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a), 1)
    }

    function luminance(c) {
        c = col(c)
        var channel = function(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    }

    function ratio(a, b) {
        a = col(a)
        b = col(b)
        var la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // The colour under item, from the backgrounds and rectangles it lies on.
    function backgroundOf(item, win) {
        var layers = []
        for (var p = item.parent; p; p = p.parent) {
            var fill = null
            if (p.radius !== undefined && p.border !== undefined && p.visible)
                fill = p.color
            else if (p.background && p.background.color !== undefined && p.background.visible
                     && p.background.radius !== undefined && p.background.height >= p.height / 2)
                fill = p.background.color
            if (fill !== null && col(fill).a > 0) {
                layers.push(fill)
                if (col(fill).a >= 1)
                    break
            }
        }
        var under = col(win.color)
        for (var i = layers.length - 1; i >= 0; --i)
            under = over(layers[i], under)
        return under
    }

    function shown(item) {
        for (var p = item; p; p = p.parent) {
            if (!p.visible || p.opacity === 0)
                return false
        }
        return true
    }

    // Every enabled text drawn under root whose contrast with what lies under it is below 4.5.
    function lowContrast(root, win, where) {
        var found = []
        var visit = function(item) {
            if (!shown(item))
                return
            var text = item.text
            if (typeof text === "string" && text.trim() !== "" && item.color !== undefined && item.enabled
                    && item.width > 0 && item.font !== undefined) {
                ++textsChecked
                var back = backgroundOf(item, win)
                var r = ratio(over(item.color, back), back)
                if (r < 4.5)
                    found.push(where + ": \"" + text + "\" " + item.color + " over " + back + " = " + r.toFixed(2))
            }
            for (var i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(root)
        return found
    }

    // The overlay's open pop-ups as well as the window's content.
    function screenProblems(win, where) {
        var found = lowContrast(win.contentItem, win, where)
        var overlay = win.Overlay.overlay
        for (var i = 0; overlay && i < overlay.children.length; ++i)
            found = found.concat(lowContrast(overlay.children[i], win, where + " (pop-up)"))
        if (win.header)
            found = found.concat(lowContrast(win.header, win, where + " (header)"))
        return found
    }

    function themes() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    // Each screen of the USB edition with what it shows (a read log with its tabs, the
    // question of a dialog, a message of each kind), as the window draws it.
    function test_screensKeepContrast_data() {
        return themes()
    }

    function test_screensKeepContrast(data) {
        textsChecked = 0
        sim.reset()
        sim.clearWarnings()
        var records = []
        for (var i = 0; i < 30; ++i)
            records.push({ time: 1767225600 + i * 300, temp: i >= 10 && i <= 12 ? 9.5 : 5.25, hum: 50, pres: 99 })
        var win = openWindow(data.dark)
        var stack = findChild(win.contentItem, "stack")
        var problems = screenProblems(win, "scan")
        sim.plugSensor("ZRX2")
        sim.writeLog(records)
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryCompare(page, "answered", true)
        problems = problems.concat(screenProblems(win, "sensor"))
        var banner = findChild(page, "banner")
        var kinds = ["info", "ok", "error"]
        for (var k = 0; k < kinds.length; ++k) {
            banner.show("Сообщение", kinds[k])
            problems = problems.concat(screenProblems(win, "sensor, message " + kinds[k]))
        }

        mouseClick(findChild(page, "logButton"))
        tryCompare(stack, "depth", 3)
        tryCompare(stack, "busy", false)
        page = stack.currentItem
        tryCompare(page, "answered", true)
        findChild(page, "fromField").text = "01.01.2026 00:00"
        findChild(page, "toField").text = "01.01.2026 03:00"
        mouseClick(findChild(page, "downloadButton"))
        tryCompare(page, "downloading", false, 5000)
        var tabs = findChild(page, "tabs")
        for (var t = 0; t < 3; ++t) {
            tabs.currentIndex = t
            waitForRendering(page)
            problems = problems.concat(screenProblems(win, "log tab " + t))
        }
        var comment = findChild(findChild(page, "excursions"), "commentButton0")
        mouseClick(comment)
        var dialog = findChild(page, "commentDialog")
        tryCompare(dialog, "opened", true)
        problems = problems.concat(screenProblems(win, "comment dialog"))
        dialog.reject()
        tryCompare(dialog, "visible", false)

        win.goHome()
        sim.unplug()
        tryCompare(stack.currentItem, "idn", "", 3000)
        iniASettings.setRemoteUrl("127.0.0.1:1")
        sim.plugBridge()
        tryCompare(stack, "depth", 2, 3000)
        tryCompare(stack, "busy", false)
        page = stack.currentItem
        tryCompare(page, "answered", true)
        problems = problems.concat(screenProblems(win, "bridge"))
        var reset = findChild(page, "resetDialog")
        reset.open()
        tryCompare(reset, "opened", true)
        problems = problems.concat(screenProblems(win, "bridge reset question"))
        reset.reject()
        tryCompare(reset, "visible", false)
        compare(problems, [])
        verify(textsChecked > 100, textsChecked + " texts checked")
    }

    // The full edition's store pages, as the built-in administrator sees them.
    function test_storePagesKeepContrast_data() {
        return themes()
    }

    function test_storePagesKeepContrast(data) {
        textsChecked = 0
        iniASettings.setTheme(data.dark ? "dark" : "light")
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        var win = createTemporaryObject(component, tc)
        window = win
        tryCompare(win, "databaseChecked", true)
        var message = findChild(win, "message")
        if (message.item)
            message.item.close()
        var stack = findChild(win.contentItem, "stack")
        tryCompare(stack, "busy", false)
        findChild(stack.currentItem, "login").text = "QARNEL"
        findChild(stack.currentItem, "password").text = "quillbert"
        // The database's message may still come up over the page.
        stack.currentItem.logIn()
        tryCompare(stack.currentItem, "objectName", "NAME_CHARTS", 5000)
        tryCompare(stack.currentItem, "busy", false, 10000)
        if (message.item)
            message.item.close()
        var problems = screenProblems(win, "charts")
        var pages = ["RoomListActivity", "LogArchiveActivity", "UdpMessageActivity", "SettingsActivity",
                     "StgsThemeActivity", "StgsSystemActivity", "StgsOrganizationActivity", "StgsRadioActivity",
                     "StgsGsmActivity", "StgsUsersActivity", "StgsFilterActivity", "StgsUpdateActivity"]
        for (var i = 0; i < pages.length; ++i) {
            win.openPage("activity/" + pages[i] + ".qml", {})
            tryCompare(stack, "busy", false)
            tryVerify(function() { return !stack.currentItem.busy }, 5000)
            problems = problems.concat(screenProblems(win, pages[i]))
        }
        compare(problems, [])
        verify(textsChecked > 200, textsChecked + " texts checked")
    }

    // The layer behind each of the program's modal pop-ups dims the page: darker than the
    // page, in either theme.
    function test_dimLayerIsDark_data() {
        var rows = []
        var popups = ["ConfirmDialog", "CommentDialog", "RoomDialog", "MessagePopup", "PopUpThbList"]
        for (var i = 0; i < popups.length; ++i) {
            rows.push({ tag: popups[i] + ", light", popup: popups[i], dark: false })
            rows.push({ tag: popups[i] + ", dark", popup: popups[i], dark: true })
        }
        return rows
    }

    function test_dimLayerIsDark(data) {
        var win = openWindow(data.dark)
        var component = Qt.createComponent("qrc:/component/" + data.popup + ".qml")
        compare(component.status, Component.Ready, component.errorString())
        // Gone before the window, whose items its fields lie on.
        var popup = component.createObject(win.contentItem)
        popup.open()
        tryCompare(popup, "opened", true)
        var layer = null
        var overlay = win.Overlay.overlay
        for (var i = 0; i < overlay.children.length; ++i) {
            var child = overlay.children[i]
            if (child.visible && child.color !== undefined && child.width >= win.width && child.height >= win.height)
                layer = child
        }
        verify(layer, "no dim layer")
        var pageColour = col(Colors.page(data.dark))
        var dimmed = over(layer.color, pageColour)
        verify(luminance(dimmed) < luminance(pageColour) * 0.8,
               "the layer " + layer.color + " does not dim the page " + pageColour + ": " + dimmed)
        popup.close()
        tryCompare(popup, "visible", false)
        popup.destroy()
        wait(0)
    }
}
