import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A text field with its caption above it; a field that takes only so many
// characters counts them beside the caption, so the cut is no surprise.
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
    // Off for dates and numbers, whose length says nothing to the user.
    property bool counted: true
    // The device does not hold this value yet.
    property bool unsaved: false
    signal accepted()
    spacing: 0
    Layout.fillWidth: true

    Item {
        Layout.fillWidth: true
        implicitHeight: captionLabel.implicitHeight
        implicitWidth: captionLabel.implicitWidth + (counter.visible ? counter.implicitWidth + 8 : 0)
        Label {
            id: captionLabel
            width: parent.width - (counter.visible ? counter.implicitWidth + 8 : 0)
            elide: Label.ElideRight
            color: item.marked ? Colors.error(item.dark) : Colors.muted(item.dark)
            font.pixelSize: 12
            UnsavedMark {
                shown: item.unsaved
                x: Math.min(captionLabel.implicitWidth, captionLabel.width) + 6
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            id: counter
            objectName: "lengthCounter"
            anchors.right: parent.right
            // 32767 is the field's own default, and a mask sets its own length: no limit of ours.
            visible: item.counted && field.maximumLength < 32767 && !field.readOnly && field.inputMask === ""
            text: field.length + "/" + field.maximumLength
            color: field.length >= field.maximumLength ? Colors.title(item.dark) : Colors.muted(item.dark)
            font.bold: field.length >= field.maximumLength
            font.pixelSize: 12
        }
    }
    TextField {
        id: field
        selectByMouse: true
        Layout.fillWidth: true
        Layout.minimumWidth: 80
        topPadding: 6
        // A value that cannot be changed draws no line to type on.
        background.visible: !readOnly
        onAccepted: item.accepted()
    }
}
