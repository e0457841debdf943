import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
// Not QtQuick.Dialogs: its file dialog ignores the folder it is told to open in.
import Qt.labs.platform 1.1 as Dialogs
import QtQuick.Layouts 1.15
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// The name and picture of a new room, or of one being changed. A room being
// changed keeps its stored picture ("database") until another file is chosen.
Dialog {
    id: dialog
    property double roomId: 0
    property alias name: nameField.text
    // The chosen file's URL, or "database" to keep the stored picture.
    property string path: ""
    readonly property bool editing: roomId !== 0
    signal save(double roomId, string name, string path)

    function openFor(id, currentName) {
        roomId = id
        nameField.text = currentName
        path = id !== 0 ? "database" : ""
        problem.text = ""
        open()
    }

    // Refuses an empty name or a new room without a picture.
    function check() {
        if (nameField.text.trim() === "")
            return Strings.tr(Strings.STR_ROOM_NAME_EMPTY)
        if (path === "")
            return Strings.tr(Strings.STR_ROOM_PICTURE_EMPTY)
        return ""
    }

    // The page stores the room, then closes the dialog or calls failed().
    function trySave() {
        problem.text = check()
        if (problem.text !== "")
            return
        save(roomId, nameField.text, path)
    }

    // A save that did not go through: the dialog stays with the name and picture as chosen.
    function failed(text) {
        problem.text = text
    }

    title: Defines.tr(editing ? Defines.LBL_EDIT_ROOM : Defines.LBL_NEW_ROOM)
    modal: true
    Overlay.modal: DimLayer {}
    // Takes the focus from a menu that opened it and is still closing.
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 480
    // The file dialog's loader is content too: the form alone gives the height.
    contentHeight: form.implicitHeight
    onOpened: nameField.field.forceActiveFocus()
    // A typed name or a chosen picture goes only through the buttons: a click
    // beside the dialog or Escape would drop it.
    property var openedWith: ({})
    onAboutToShow: openedWith = { name: nameField.text, path: path }
    closePolicy: nameField.text !== openedWith.name || path !== openedWith.path
                 ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    footer: DialogButtonBox {
        Button {
            text: Defines.tr(Defines.BTN_CANCEL)
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "roomSave"
            text: Defines.tr(Defines.BTN_SAVE)
            flat: true
            onClicked: dialog.trySave()
        }
    }

    ColumnLayout {
        id: form
        anchors.fill: parent
        spacing: 10
        LabeledField {
            id: nameField
            objectName: "roomNameField"
            caption: Defines.tr(Defines.LBL_ROOM_NAME)
            maximumLength: 100
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "roomPath"
                text: Defines.tr(Defines.LBL_ROOM_PICTURE) + ": "
                      + (dialog.path === "database" ? Defines.tr(Defines.LBL_KEEP_PICTURE) : dialog.path)
                textFormat: Text.PlainText
                elide: Label.ElideMiddle
                Layout.fillWidth: true
            }
            Button {
                objectName: "chooseFileButton"
                text: Defines.tr(Defines.BTN_CHOOSE_FILE)
                flat: true
                onClicked: chooser.active = true
            }
        }
        Label {
            id: problem
            objectName: "roomProblem"
            color: Material.color(Material.Red)
            visible: text !== ""
            wrapMode: Label.Wrap
            Layout.fillWidth: true
        }
    }

    // Made when first needed: the file dialog is a window of its own.
    Loader {
        id: chooser
        active: false
        sourceComponent: Dialogs.FileDialog {
            title: Defines.tr(Defines.LBL_ROOM_PICTURE)
            nameFilters: [Defines.PICTURE_FILTER]
            fileMode: Dialogs.FileDialog.OpenFile
            folder: Dialogs.StandardPaths.writableLocation(Dialogs.StandardPaths.DocumentsLocation)
            Component.onCompleted: open()
            onAccepted: {
                dialog.path = file.toString()
                chooser.active = false
            }
            onRejected: chooser.active = false
        }
    }
}
