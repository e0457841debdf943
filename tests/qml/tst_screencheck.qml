import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtTest 1.15
import "qrc:/component"
import "screencheck.js" as ScreenCheck

// The screen walks' checks find each fault they are meant to find, on small
// windows built broken on purpose, and nothing on the same windows built right.
TestCase {
    id: tc
    name: "ScreenCheck"
    when: windowShown

    Component {
        id: buttonOutside
        ApplicationWindow {
            width: 300; height: 200; visible: true
            Button { objectName: "far"; x: 250; text: "Далее" }
        }
    }

    Component {
        id: dialogTooShort
        ApplicationWindow {
            width: 400; height: 300; visible: true
            property alias popup: dialog
            Dialog {
                id: dialog
                width: 300
                anchors.centerIn: Overlay.overlay
                // Two content children: the popup takes no size from either.
                ColumnLayout {
                    anchors.fill: parent
                    TextField { objectName: "field" }
                    Label { objectName: "reason"; text: "Введите название." }
                }
                Item {}
            }
        }
    }

    Component {
        id: listOfSequence
        ApplicationWindow {
            width: 300; height: 200; visible: true
            property var entries: []
            ListView {
                objectName: "entries"
                anchors.fill: parent
                model: entries
                delegate: ItemDelegate { width: ListView.view.width; text: modelData }
            }
        }
    }

    Component {
        id: emptyArea
        ApplicationWindow {
            width: 300; height: 200; visible: true
            ColumnLayout {
                objectName: "squeezed"
                width: 200; height: 0
                Rectangle { Layout.preferredWidth: 40; Layout.preferredHeight: 40 }
            }
        }
    }

    Component {
        id: longPage
        ApplicationWindow {
            width: 300; height: 200; visible: true
            property alias scroll: view
            ScrollView {
                id: view
                objectName: "longPage"
                anchors.fill: parent
                contentWidth: availableWidth
                clip: true
                Column {
                    Repeater {
                        model: 10
                        Label { text: "Строка " + index; height: 40 }
                    }
                }
            }
        }
    }

    // A field wider than the scroll view it lies in, which scrolls only down.
    Component {
        id: wideFieldInScroll
        ApplicationWindow {
            width: 400; height: 300; visible: true
            property real fieldWidth: 1100
            FoldScrollView {
                id: view
                anchors.fill: parent
                ColumnLayout {
                    width: view.availableWidth
                    TextField { objectName: "wide"; Layout.preferredWidth: fieldWidth; text: "Склад" }
                    Label { text: "Конец" }
                }
            }
        }
    }

    // A dialog whose content is taller than the height it was given: the last line runs under the buttons.
    Component {
        id: dialogUnderFooter
        ApplicationWindow {
            width: 500; height: 400; visible: true
            property alias popup: dialog
            property real shortBy: 40
            Dialog {
                id: dialog
                title: "Комната"
                width: 300
                anchors.centerIn: Overlay.overlay
                contentHeight: form.implicitHeight - shortBy
                footer: DialogButtonBox {
                    Button { text: "Сохранить"; flat: true }
                }
                ColumnLayout {
                    id: form
                    anchors.fill: parent
                    Label { text: "Название" }
                    TextField { Layout.fillWidth: true }
                    Label { objectName: "refusal"; text: "Выберите картинку." }
                }
            }
        }
    }

    function problemsOf(component, props, prepare) {
        var window = createTemporaryObject(component, tc, props || {})
        if (prepare)
            prepare(window)
        window.update()
        waitForRendering(window.contentItem)
        return ScreenCheck.problems(window, { scrollBars: true })
    }

    function test_findsTheFault_data() {
        return [
            { tag: "control outside the window", component: buttonOutside, found: /^far "Далее" at .* outside the window/ },
            { tag: "dialog shorter than its content", component: dialogTooShort, found: /outside its pop-up/,
              prepare: function(w) { w.popup.open(); tryCompare(w.popup, "opened", true) } },
            { tag: "list of a sequence from C++", component: listOfSequence, found: /^entries draws no row of 2 entries/,
              prepare: function(w) { w.entries = sysUpdateSequence() } },
            { tag: "layout of no height holding something", component: emptyArea, found: /^squeezed has no area/ },
            { tag: "page below the fold with no scroll bar", component: longPage,
              found: /^longPage holds more than it shows and draws no scroll bar/ },
            { tag: "field cut at the side of a scroll view", component: wideFieldInScroll,
              found: /^wide "Склад" at .* cut to / },
            { tag: "dialog content under its footer", component: dialogUnderFooter,
              found: /^refusal "Выберите картинку." at .* lies under .* of its pop-up/,
              prepare: function(w) { w.popup.open(); tryCompare(w.popup, "opened", true) } }
        ]
    }

    // A list as a C++ signal hands it over, not a JavaScript array.
    SignalSpy { id: versionSpy; target: sysUpdate; signalName: "getVersionListComplete" }
    function sysUpdateSequence() {
        sysUpdate.updateVersionList("C_v1.1.1.11.exe C_v1.1.1.12.exe")
        versionSpy.clear()
        sysUpdate.getVersionList("v1.1.1.10")
        compare(versionSpy.count, 1)
        return versionSpy.signalArguments[0][1]
    }

    function test_findsTheFault(data) {
        var found = problemsOf(data.component, {}, data.prepare)
        verify(found.some(function(p) { return data.found.test(p) }), found.join("\n"))
    }

    function test_rightWindowsPass() {
        compare(problemsOf(buttonOutside, {}, function(w) { w.contentItem.children[0].x = 10 }), [])
        compare(problemsOf(wideFieldInScroll, { fieldWidth: 200 }), [])
        compare(problemsOf(dialogUnderFooter, { shortBy: 0 }, function(w) {
            w.popup.open()
            tryCompare(w.popup, "opened", true)
        }), [])
        compare(problemsOf(longPage, {}, function(w) {
            var bar = w.scroll.ScrollBar.vertical
            bar.policy = ScrollBar.AlwaysOn
            // The bar fades in; the walks wait for that before they look.
            verify(ScreenCheck.barsFading(w))
            tryVerify(function() { return !ScreenCheck.barsFading(w) })
            compare(bar.contentItem.opacity, 1)
        }), [])
        // A bar no longer needed lingers before it fades out.
        var page = createTemporaryObject(longPage, tc)
        var bar = page.scroll.ScrollBar.vertical
        bar.policy = ScrollBar.AlwaysOn
        tryVerify(function() { return !ScreenCheck.barsFading(page) })
        bar.policy = ScrollBar.AsNeeded
        verify(ScreenCheck.barsFading(page))
        tryVerify(function() { return !ScreenCheck.barsFading(page) }, 5000)
        compare(bar.contentItem.opacity, 0)
        var list = createTemporaryObject(listOfSequence, tc)
        list.entries = ["C_v1.1.1.11.exe", "C_v1.1.1.12.exe"]
        list.update()
        waitForRendering(list.contentItem)
        compare(ScreenCheck.problems(list), [])
        var rows = ScreenCheck.rows(findChild(list.contentItem, "entries"))
        compare(rows.map(function(row) { return ScreenCheck.texts(row).join() }), ["C_v1.1.1.11.exe", "C_v1.1.1.12.exe"])
    }
}
