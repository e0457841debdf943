import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtTest 1.15

// A dialog with typed text closes only through its buttons: a click beside it
// or Escape keeps it open with the text; untouched, either closes it.
TestCase {
    id: tc
    name: "DialogText"
    when: windowShown

    Window {
        id: win
        width: 960
        height: 640
        visible: true
    }

    function test_typedTextIsKept_data() {
        var rows = []
        var dialogs = [
            { name: "comment", url: "qrc:/component/CommentDialog.qml", field: "commentArea", open: function(d) { d.text = ""; d.open() } },
            { name: "room", url: "qrc:/component/RoomDialog.qml", field: "roomNameField", open: function(d) { d.openFor(7, "Склад") } }
        ]
        for (var i = 0; i < dialogs.length; ++i) {
            for (var typed = 0; typed < 2; ++typed) {
                for (var how = 0; how < 2; ++how) {
                    rows.push({ tag: dialogs[i].name + (typed ? ", typed" : ", untouched") + (how ? ", Escape" : ", click beside"),
                                url: dialogs[i].url, field: dialogs[i].field, open: dialogs[i].open,
                                typed: typed === 1, escape: how === 1 })
                }
            }
        }
        return rows
    }

    function test_typedTextIsKept(data) {
        var component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
        var dialog = createTemporaryObject(component, win.contentItem)
        win.requestActivate()
        data.open(dialog)
        tryCompare(dialog, "opened", true)
        var field = findChild(dialog, data.field)
        if (field.field)
            field = field.field
        tryCompare(field, "activeFocus", true)
        var before = field.text
        if (data.typed) {
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
        }
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(win.contentItem, 5, 5)
        if (!data.typed) {
            tryCompare(dialog, "visible", false)
            return
        }
        verify(dialog.opened, "the dialog closed with the typed text")
        compare(field.text, before + "ab")
        dialog.close()
        tryCompare(dialog, "visible", false)
    }
}
