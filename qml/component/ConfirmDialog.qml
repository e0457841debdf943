import QtQuick 2.15
import QtQuick.Controls 2.15
import "../functions/DefinesString.js" as Defines

// Asks before an action that cannot be undone.
Dialog {
    id: dialog
    property alias text: questionLabel.text
    property alias acceptText: acceptButton.text

    modal: true
    Overlay.modal: DimLayer {}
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

    // Sized from the title and the question measured apart: the style's size
    // from its header's and content's implicit widths loops as they relayout.
    implicitWidth: Math.max(implicitFooterWidth,
                            Math.ceil(titleWidth.advanceWidth) + (header ? header.leftPadding + header.rightPadding : 0),
                            Math.ceil(Math.min(unwrapped.implicitWidth, 420)) + leftPadding + rightPadding)

    TextMetrics {
        id: titleWidth
        text: dialog.title
        font: dialog.header ? dialog.header.font : dialog.font
    }

    Label {
        id: questionLabel
        objectName: "question"
        width: dialog.availableWidth
        // Questions may quote user text: never read as markup.
        textFormat: Text.PlainText
        wrapMode: Label.Wrap
        Text {
            id: unwrapped
            visible: false
            text: questionLabel.text
            font: questionLabel.font
            textFormat: Text.PlainText
        }
    }
}
