import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A text field with its caption above it.
ColumnLayout {
    id: item
    property alias caption: captionLabel.text
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias validator: field.validator
    property alias readOnly: field.readOnly
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias inputMask: field.inputMask
    property alias field: field
    readonly property bool dark: Material.theme === Material.Dark
    // Set when a check failed on this field.
    property bool marked: false
    signal accepted()
    spacing: 0
    Layout.fillWidth: true

    Label {
        id: captionLabel
        color: item.marked ? Colors.error(item.dark) : Colors.muted(item.dark)
        font.pixelSize: 12
    }
    TextField {
        id: field
        selectByMouse: true
        Layout.fillWidth: true
        Layout.minimumWidth: 80
        topPadding: 6
        onAccepted: item.accepted()
    }
}
