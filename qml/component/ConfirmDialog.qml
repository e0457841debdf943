import QtQuick 2.15
import QtQuick.Controls 2.15

// Asks before an action that cannot be undone.
Dialog {
    id: dialog
    property alias text: questionLabel.text

    modal: true
    anchors.centerIn: Overlay.overlay
    standardButtons: Dialog.Yes | Dialog.No

    Label {
        id: questionLabel
        wrapMode: Label.Wrap
        width: Math.min(implicitWidth, 420)
    }
}
