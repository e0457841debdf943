import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "../qml/screencheck.js" as ScreenCheck

// What the walks through an edition's pages share: the program's window at a
// size, the store log-in, waiting for a page and a pop-up to be drawn, and
// the check of what the window draws.
TestCase {
    id: walk
    when: windowShown

    property var window: null
    readonly property var sizes: [[960, 640], [1200, 700]]
    // The screen check's options for this walk's pages (see screencheck.js).
    property var checks: ({})

    // The window at the size, on the log-in page.
    function openWindow(size) {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, walk, { width: size[0], height: size[1] })
        var message = findChild(window, "message")
        if (message.item) {
            message.item.close()
            tryCompare(message.item, "visible", false)
        }
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        return stack
    }

    function settle(stack) {
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        if (page.busy !== undefined)
            tryCompare(page, "busy", false, 10000)
        rendered()
        return page
    }

    // A frame drawn after the last change: a window with nothing new to draw would draw none.
    function rendered() {
        window.update()
        waitForRendering(window.contentItem)
    }

    // Logged in as the built-in administrator, who is offered every page; on the main page.
    function enter(size) {
        var stack = openWindow(size)
        var login = stack.currentItem
        findChild(login, "login").text = "qarnel"
        findChild(login, "password").text = "quillbert"
        mouseClick(findChild(login, "logInButton"))
        tryCompare(stack.currentItem, "objectName", "NAME_CHARTS")
        return stack
    }

    // A page by its path under the QML root ("activity/…", "tr_activity/…").
    function openFile(stack, file, props) {
        verify(window.openPage(file, props || {}) !== null, file)
        return settle(stack)
    }

    function opened(popup) {
        tryCompare(popup, "opened", true)
        rendered()
        return popup
    }

    // Every shown control inside the window and its pop-up, nothing of zero
    // area, and each list named in `lists` drawing at least so many rows, each with text.
    // A list filled by a reply may draw its rows a while after its page shows,
    // longer on a loaded machine: each is waited for before the screen is checked.
    function checkScreen(lists) {
        for (var name in lists) {
            tryVerify(function() { return findChild(window, name) !== null }, 10000, name + " is not shown")
            var view = findChild(window, name)
            tryVerify(function() { return ScreenCheck.rows(view).length >= lists[name] }, 10000,
                      name + " draws " + ScreenCheck.rows(view).length + " rows, " + lists[name] + " expected")
        }
        rendered()
        // A page that grew at the last reply fades its scroll bar in.
        if (checks.scrollBars === true) {
            tryVerify(function() { return !ScreenCheck.barsFading(window) }, 5000, "a scroll bar keeps fading")
            rendered()
        }
        var found = ScreenCheck.problems(window, checks)
        verify(found.length === 0, found.join("\n"))
        for (name in lists) {
            view = findChild(window, name)
            var drawn = ScreenCheck.rows(view)
            for (var i = 0; i < drawn.length; ++i)
                verify(ScreenCheck.texts(drawn[i]).join("").trim() !== "", name + " row " + i + " shows no text")
        }
    }

    function walkRows(visits) {
        var rows = []
        for (var name in visits)
            for (var s = 0; s < sizes.length; ++s)
                rows.push({ tag: name + " " + sizes[s][0] + "x" + sizes[s][1], visit: name, size: sizes[s] })
        return rows
    }
}
