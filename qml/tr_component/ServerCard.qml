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
        objectName: "cardBackground"
        color: card.down ? Colors.rowAlt(card.dark)
                         : card.highlighted ? Qt.tint(Colors.card(card.dark), Qt.rgba(0.10, 0.46, 0.82, card.dark ? 0.30 : 0.14))
                                            : Colors.card(card.dark)
        radius: 6
        border.color: card.highlighted ? Colors.title(card.dark) : Colors.border(card.dark)
        border.width: card.highlighted ? 2 : 1
    }
    contentItem: ColumnLayout {
        spacing: 2
        // Wrapped, not cut: the end of a heading (a trip's end time) matters as much as its start.
        Label {
            objectName: "cardHeading"
            text: card.heading
            textFormat: Text.PlainText
            font.bold: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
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
