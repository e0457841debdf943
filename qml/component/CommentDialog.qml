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
    // What the comment's column keeps.
    property int maxLength: 200
    signal save(int excursionId, string text)

    title: Defines.tr(Defines.LBL_COMMENT_TITLE)
    modal: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: Overlay.overlay
    width: 520
    onAccepted: save(excursionId, area.text)
    // Typing goes on after a stored comment, not in front of it.
    onOpened: {
        area.cursorPosition = area.length
        area.forceActiveFocus()
    }
    // A typed comment goes only through the buttons: a click beside the
    // dialog or Escape would drop it.
    property string openedWith: ""
    onAboutToShow: openedWith = area.text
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
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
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
            text: area.length + " / " + dialog.maxLength
            opacity: 0.6
            font.pixelSize: 12
            Layout.alignment: Qt.AlignRight
        }
    }
}
