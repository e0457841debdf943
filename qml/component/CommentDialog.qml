import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../functions/DefinesString.js" as Defines

// The corrective-action comment of one excursion.
Dialog {
    id: dialog
    property int excursionId: 0
    // The sensor of the excursion: a comment belongs to one sensor's excursion.
    property double sensorId: 0
    property alias info: infoLabel.text
    property alias text: area.text
    // The excursion's quantity ("T", "H" or "P"): each has its own comment.
    property string param: ""
    // Why the last save failed; the dialog stays open with the text as typed.
    property alias error: errorLabel.text
    // What the comment's column keeps.
    property int maxLength: 200
    // The page stores the text, then closes the dialog or sets error.
    signal save(int excursionId, string text)

    title: Defines.tr(Defines.LBL_COMMENT_TITLE)
    modal: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: Overlay.overlay
    width: 520
    // Typing goes on after a stored comment, not in front of it.
    onOpened: {
        area.cursorPosition = area.length
        area.forceActiveFocus()
    }
    // A typed comment goes only through the buttons: a click beside the
    // dialog or Escape would drop it.
    property string openedWith: ""
    onAboutToShow: {
        openedWith = area.text
        error = ""
    }
    closePolicy: area.text !== openedWith ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    footer: DialogButtonBox {
        Button {
            text: Defines.tr(Defines.BTN_CANCEL)
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "commentSave"
            text: Defines.tr(Defines.BTN_SAVE)
            flat: true
            // Not the accept role: that would close the dialog before the save is known.
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.save(dialog.excursionId, area.text)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            id: infoLabel
            // User text, never markup.
            textFormat: Text.PlainText
            wrapMode: Label.Wrap
            Layout.fillWidth: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            TextArea {
                id: area
                objectName: "commentArea"
                wrapMode: TextArea.Wrap
                selectByMouse: true
                onTextChanged: if (length > dialog.maxLength) remove(dialog.maxLength, length)
            }
        }
        Label {
            id: errorLabel
            objectName: "commentError"
            visible: text !== ""
            textFormat: Text.PlainText
            wrapMode: Label.Wrap
            color: "#c62828"
            Layout.fillWidth: true
        }
        Label {
            text: area.length + " / " + dialog.maxLength
            opacity: 0.6
            font.pixelSize: 12
            Layout.alignment: Qt.AlignRight
        }
    }
}
