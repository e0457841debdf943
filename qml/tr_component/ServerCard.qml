import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A clickable card of one server record. Texts from the server are shown as
// plain text; only `richLines`, which the reply parsers escape and mark up,
// are rich text.
ItemDelegate {
    id: card
    property string heading: ""
    property var lines: []
    property var richLines: []
    readonly property bool dark: Material.theme === Material.Dark

    Layout.fillWidth: true
    padding: 10
    background: Rectangle {
        color: card.down ? Colors.rowAlt(card.dark) : Colors.card(card.dark)
        radius: 6
        border.color: Colors.border(card.dark)
    }
    contentItem: ColumnLayout {
        spacing: 2
        Label {
            text: card.heading
            textFormat: Text.PlainText
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Repeater {
            model: card.lines
            delegate: Label {
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Colors.muted(card.dark)
                Layout.fillWidth: true
            }
        }
        Repeater {
            model: card.richLines
            delegate: Label {
                text: modelData
                textFormat: Text.RichText
                Layout.fillWidth: true
            }
        }
    }
}
