import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A read-only value with its caption above it.
ColumnLayout {
    id: item
    property alias caption: captionLabel.text
    property string value: ""
    property alias valueColor: valueLabel.color
    property int valueSize: 16
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 2
    Label {
        id: captionLabel
        color: Colors.muted(item.dark)
        font.pixelSize: 12
    }
    Label {
        id: valueLabel
        objectName: "value"
        color: Colors.text(item.dark)
        font.pixelSize: item.valueSize
        text: item.value !== "" ? item.value : "\u2014"
        // Values come from users and devices: shown as they are, never as markup.
        textFormat: Text.PlainText
        elide: Label.ElideRight
        Layout.fillWidth: true
    }
}
