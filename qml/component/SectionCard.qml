import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A titled card that groups the fields of one subject.
Pane {
    id: card
    property alias title: titleLabel.text
    default property alias content: body.data
    readonly property bool dark: Material.theme === Material.Dark

    padding: 16
    background: Rectangle {
        color: Colors.card(card.dark)
        radius: 6
        border.color: Colors.border(card.dark)
    }

    ColumnLayout {
        width: card.availableWidth
        spacing: 10
        Label {
            id: titleLabel
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: Colors.title(card.dark)
            visible: text !== ""
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 8
        }
    }
}
