import QtQuick 2.15
import QtQuick.Controls 2.15

// A modal message with one button.
Dialog {
    id: dialog
    property alias text: messageLabel.text

    modal: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: parent
    // The text's wrapped width, not the width of its one long line.
    contentWidth: messageLabel.width
    footer: DialogButtonBox {
        Button {
            text: qsTr("ОК")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    Label {
        id: messageLabel
        // Messages may quote the server, a file or a user: never read as markup.
        textFormat: Text.PlainText
        wrapMode: Label.Wrap
        width: Math.min(implicitWidth, 420)
    }

    function show(message) {
        messageLabel.text = message
        open()
    }
}
