import QtQuick 2.15
import QtQuick.Controls 2.15
import "../functions/DefinesString.js" as Defines

// Asks before an action that cannot be undone.
Dialog {
    id: dialog
    property alias text: questionLabel.text
    property alias acceptText: acceptButton.text

    modal: true
    anchors.centerIn: Overlay.overlay

    footer: DialogButtonBox {
        Button {
            text: Defines.tr(Defines.BTN_CANCEL)
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            id: acceptButton
            objectName: "confirmButton"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    Label {
        id: questionLabel
        // Questions may quote user text: never read as markup.
        textFormat: Text.PlainText
        wrapMode: Label.Wrap
        width: Math.min(implicitWidth, 420)
    }
}
